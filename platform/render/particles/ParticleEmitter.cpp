/*
 * Simulates particles on the CPU and turns the live ones into billboards for the render list.
 * DrawAll drives each enabled emitter: Advance ages and moves the pool, then spawns what the
 * switch-on burst, the queued bursts and the rate ask for, and AppendTo writes the result out.
 * Burst and BurstAt only queue, so their particles appear at the next Advance with time to spend.
 * Each spawn passes through Spawn for the frame of reference, SpawnOne for the slot and Launch for
 * the velocity.
 */
#include "platform/render/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace kl {
namespace {


Vec4 Lerp(Vec4 a, Vec4 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// Any unit vector at right angles to `v`.
Vec3 Perpendicular(Vec3 v) {
  // The cross product shrinks to nothing when both vectors are parallel, so a steep `v` such as
  // (0, 1, 0) is crossed with Right instead of Up.
  Vec3 other = std::fabs(v.y) < 0.9f ? Vec3::Up() : Vec3::Right();
  return Normalize(Cross(v, other));
}

// Particles keep their own random numbers: the game's draws (and so a seeded run)
// must not depend on what was drawn on screen.
uint32_t NextSeed() {
  static uint32_t seed = 0x9e3779b9u;
  seed = seed * 1664525u + 1013904223u;
  // The low bit keeps the seed from being 0, which Random01 could never leave and which marks an
  // emitter as unseeded.
  return seed | 1u;
}

}  // namespace

void ParticleEmitter::OnEnable() {
  if (pool_.Capacity() != settings.capacity) pool_.Reset(settings.capacity);
  // Enabling starts afresh: old particles, the owed fraction and bursts queued earlier are
  // dropped, so ask for a burst after enabling.
  pool_.Clear();
  carry_ = 0;
  if (rng_ == 0) rng_ = NextSeed();
  bursts_.clear();
  switchedOn_ = true;  // the switch-on burst is read at the next drawn frame
}

void ParticleEmitter::Burst(int count) {
  if (count <= 0) return;
  // With eight asks waiting, a ninth pushes out the oldest.
  if (bursts_.size() >= kMaxPendingBursts) bursts_.erase(bursts_.begin());
  bursts_.push_back({false, {}, count});
}

void ParticleEmitter::BurstAt(Vec3 world, int count) {
  if (count <= 0) return;
  if (bursts_.size() >= kMaxPendingBursts) bursts_.erase(bursts_.begin());
  bursts_.push_back({true, world, count});
}

void ParticleEmitter::DrawAll(const Engine& engine, RenderList& list) {
  float dt = engine.deltaTime();
  for (ParticleEmitter* e : engine.FindObjectsOfType<ParticleEmitter>()) {
    if (!e->enabled()) continue;
    // Advancing first lets particles spawned in this frame be drawn in it.
    e->Advance(dt, &list.camera);
    e->AppendTo(list);
  }
}

float ParticleEmitter::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result runs from 0 up to 16777215/16777216 and
  // never reaches 1.
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

float ParticleEmitter::Jitter(float value, float fraction) {
  // A value of 2 with fraction 0.25 lands between 1.5 and 2.5.
  return value * (1 + fraction * (Random01() * 2 - 1));
}

void ParticleEmitter::Advance(float dt, const Camera* camera) {
  if (pool_.Capacity() != settings.capacity) pool_.Reset(settings.capacity);
  if (rng_ == 0) rng_ = NextSeed();
  // Queued bursts and the switch-on burst stay pending until time moves again.
  if (dt <= 0) return;  // time stands still: so do the particles, and none are owed

  const ParticleSettings& s = settings;
  Vec3 gravity = s.gravity;
  if (s.space == ParticleSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  // Drag 2 over 0.1 s keeps 0.8 of the velocity; the floor at 0 stops a long frame from reversing
  // it.
  float keep = s.drag > 0 ? std::max(0.0f, 1 - s.drag * dt) : 1;
  pool_.Age(dt);
  for (size_t i = 0; i < pool_.Used(); ++i) {
    Particle& p = pool_.At(i);
    if (!p.Alive()) continue;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position = p.position + p.velocity * dt;
  }

  if (switchedOn_) {
    switchedOn_ = false;
    // Spawning comes after the movement above, so new particles are first drawn where they start.
    Spawn(s.burst, nullptr);
  }
  std::vector<PendingBurst> bursts;
  bursts.swap(bursts_);
  for (const PendingBurst& b : bursts) Spawn(b.count, b.at ? &b.position : nullptr);
  if (emitting && s.rate > 0) {
    carry_ += s.rate * dt;
    int count = static_cast<int>(carry_);
    // The whole count is taken off before the cap applies, so the excess is dropped, not owed: 100
    // due with capacity 64 spawns 64. Otherwise the fraction carries over: rate 10 at 0.016 s adds
    // 0.16 a frame, giving one particle on the seventh.
    carry_ -= static_cast<float>(count);
    // A long frame asks for at most one pool's worth.
    Spawn(std::min(count, static_cast<int>(s.capacity)), nullptr, camera);
  }
}

void ParticleEmitter::Spawn(int count, const Vec3* worldAt, const Camera* camera) {
  if (count <= 0 || pool_.Capacity() == 0) return;
  Mat4 toWorld = transform().localToWorldMatrix();
  if (aroundCamera && camera && !worldAt) {
    Vec3 ahead = camera->rotation * Vec3::Forward();
    ahead.y = 0;
    // A camera looking straight up or down has no level heading, so Forward stands in.
    ahead = Length(ahead) > 1e-3f ? Normalize(ahead) : Vec3::Forward();
    Quat heading = Quat::LookRotation(ahead);
    toWorld = Mat4::TRS(camera->position + heading * cameraOffset, heading, Vec3::One());
  }
  for (int i = 0; i < count; ++i) SpawnOne(toWorld, worldAt);
}

Vec3 ParticleEmitter::Launch(Vec3 worldOrigin) {
  const ParticleSettings& s = settings;
  float speed = Jitter(s.speed, s.speedJitter);
  Vec3 axis;
  float toTarget = 0;
  GameObject* target = aimAt.get();
  if (target) {
    Vec3 d = target->transform().position() - worldOrigin;
    toTarget = Length(d);
    axis = toTarget > 1e-3f ? d * (1 / toTarget) : Vec3::Up();
  } else {
    // Local particles store local velocities, so their direction is used unturned; aimed throws
    // are worked out in world space and turned by SpawnOne.
    Vec3 dir = s.space == ParticleSpace::Local ? s.direction : transform().TransformDirection(s.direction);
    axis = Length(dir) > 1e-6f ? Normalize(dir) : Vec3::Up();
  }
  // A direction inside the cone, spread evenly over its cap.
  float angle = s.spread * kPi / 180 * std::sqrt(Random01());
  float turn = 2 * kPi * Random01();
  Vec3 u = Perpendicular(axis), v = Cross(axis, u);
  Vec3 dir = axis * std::cos(angle) + (u * std::cos(turn) + v * std::sin(turn)) * std::sin(angle);
  Vec3 velocity = dir * speed;
  if (target && speed > 0) {
    // Thrown so that, after the flight time at this speed, gravity has brought it
    // down onto the target rather than above it.
    float t = toTarget / speed;
    // At 10 m and speed 10 the flight takes 1 s, so gravity of -9.8 adds 4.9 upwards, cancelling
    // the 4.9 m fall.
    velocity = velocity - s.gravity * (0.5f * t);
  }
  return velocity;
}

void ParticleEmitter::SpawnOne(const Mat4& toWorld, const Vec3* worldAt) {
  const ParticleSettings& s = settings;
  Particle* p = pool_.Spawn();
  if (!p) return;
  Vec3 local{s.box.x * (Random01() * 2 - 1), s.box.y * (Random01() * 2 - 1),
             s.box.z * (Random01() * 2 - 1)};
  // A burst at a given point spreads its box along the world axes; otherwise the box turns with
  // the emitter or camera heading.
  Vec3 world = worldAt ? *worldAt + local : toWorld.MultiplyPoint(local);
  Vec3 velocity = Launch(world);
  if (s.space == ParticleSpace::Local) {
    p->position = worldAt ? transform().InverseTransformPoint(world) : local;
    if (aimAt.get()) velocity = transform().InverseTransformDirection(velocity);
  } else {
    p->position = world;
  }
  p->velocity = velocity;
  // The minimum keeps a particle from being dead at birth when the jitter brings its life to 0 or
  // below.
  p->life = std::max(0.01f, Jitter(s.lifetime, s.lifetimeJitter));
  p->sizeScale = Jitter(1, s.sizeJitter);
}

void ParticleEmitter::AppendTo(RenderList& list) const {
  const ParticleSettings& s = settings;
  std::vector<Billboard>& out = list.Billboards(s.blend);
  bool local = s.space == ParticleSpace::Local;
  Mat4 toWorld = local ? transform().localToWorldMatrix() : Mat4::Identity();
  float scale = local ? transform().lossyScale().x : 1;
  for (size_t i = 0; i < pool_.Used(); ++i) {
    const Particle& p = pool_.At(i);
    if (!p.Alive()) continue;
    float t = p.Progress();
    Vec4 color = Lerp(s.startColor, s.endColor, t);
    // With fadeIn 0.2, a particle at 0.05 of its life has a quarter of its alpha.
    if (s.fadeIn > 0 && t < s.fadeIn) color.w *= t / s.fadeIn;
    if (color.w <= 0.003f) continue;
    float size = (s.startSize + (s.endSize - s.startSize) * t) * p.sizeScale * scale;
    out.push_back({local ? toWorld.MultiplyPoint(p.position) : p.position, size, color});
  }
}

}  // namespace kl
