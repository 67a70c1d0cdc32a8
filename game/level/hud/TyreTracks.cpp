/*
 * Draws skids from two pools of child objects that grow on demand to a fixed size and are then
 * reused in a ring. Lay places strips and puffs while a skid lasts, Lift ends it, and Update ages
 * the puffs. Strips stay where they are until the ring comes round to them.
 */
#include "game/level/hud/TyreTracks.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace kl {

void TyreTracks::Lay(const VehicleController& car, bool smoke) {
  for (int w = 2; w < VehicleController::kWheels; ++w) {  // the rear pair
    const Vec3 at = car.wheelPosition(w) - Vec3{0, car.tuning.wheelRadius - 0.03f, 0};
    Vec3& last = last_[static_cast<size_t>(w - 2)];
    const bool started = started_[static_cast<size_t>(w - 2)];
    started_[static_cast<size_t>(w - 2)] = true;
    // The first call of a skid only records the wheel's place, so no strip joins it to the
    // previous skid.
    if (!started) {
      last = at;
      continue;
    }
    const Vec3 d = at - last;
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    // `last` stays put on a short move, so small moves add up: at 0.1 m a call, the fourth lays a
    // strip for 0.4 m.
    if (length < kMarkStep) continue;
    MeshRenderer* mark = Next(marks_, nextMark_, kMarks, "Skid Mark");
    mark->transform().setPosition((at + last) * 0.5f);
    mark->transform().setRotation(Quat::LookRotation({d.x, 0, d.z}));
    mark->size = {0.28f, 0.02f, length + 0.05f};
    mark->color = {0.05f, 0.05f, 0.06f, 0.75f};
    mark->gameObject()->SetActive(true);
    last = at;
    // Both wheels share this counter, which gives one puff for every five strips laid with smoke.
    if (smoke && ++puffEvery_ % 5 == 0) {
      MeshRenderer* puff = Next(puffs_, nextPuff_, kPuffs, "Smoke");
      puff->shape = MeshShape::Sphere;
      puff->transform().setPosition(at + Vec3{0, 0.3f, 0});
      puff->gameObject()->SetActive(true);
      ages_[puff] = 0;
    }
  }
}

void TyreTracks::Update() {
  for (auto& [puff, age] : ages_) {
    if (!puff->gameObject()->activeSelf()) continue;
    age += Time::deltaTime();
    const float t = age / kPuffSeconds;
    if (t >= 1) {
      puff->gameObject()->SetActive(false);
      continue;
    }
    puff->transform().setPosition(puff->transform().position() + Vec3{0, 1.2f * Time::deltaTime(), 0});
    const float size = 0.4f + 0.9f * t;
    puff->size = {size, size, size};
    puff->color = {0.85f, 0.85f, 0.85f, 0.3f * (1 - t)};
  }
}

MeshRenderer* TyreTracks::Next(std::vector<Ref<MeshRenderer>>& pool, size_t& next, size_t most, const char* name) {
  if (pool.size() < most) {
    GameObject* o = GameObject::Create(name, gameObject());
    auto* r = o->AddComponent<MeshRenderer>();
    r->castsShadow = false;
    pool.emplace_back(r);
    return r;
  }
  // `next` stays 0 while the pool fills, so the first object reused is the oldest.
  MeshRenderer* r = pool[next].get();
  next = (next + 1) % most;
  return r;
}

}  // namespace kl
