#include "game/level/cameras/OnFootCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/SceneCamera.h"

namespace kl {
namespace {
constexpr float kNearest = 0.5f;  // never into the figure's head
}  // namespace

void OnFootCamera::Awake() {
  if (!GetComponent<SceneCamera>()) gameObject()->AddComponent<SceneCamera>();
}

void OnFootCamera::setYaw(float degrees) { yaw_ = degrees; }

void OnFootCamera::FaceTowards(Vec3 point) {
  const GameObject* t = target.get();
  if (!t) return;
  const Vec3 d = point - t->transform().position();
  if (d.x * d.x + d.z * d.z < 1e-6f) return;
  yaw_ = std::atan2(d.x, d.z) * kRad2Deg;
}

void OnFootCamera::OnEnable() {
  if (const GameObject* g = goal.get()) FaceTowards(g->transform().position());
  snap_ = true;
}

void OnFootCamera::LateUpdate() {
  const GameObject* t = target.get();
  if (!t) return;
  const Vec3 feet = t->transform().position();
  // Only the followed point is smoothed, never the heading. Scaled time, so a paused
  // game holds it.
  const float k = snap_ ? 1.0f : 1.0f - std::exp(-damping * Engine::Current().deltaTime());
  followed_ = followed_ + (feet - followed_) * k;
  snap_ = false;
  const float a = yaw_ * kDeg2Rad;
  const Vec3 back{-std::sin(a) * distance, height, -std::cos(a) * distance};
  const Vec3 pivot = followed_ + Vec3{0, lookHeight, 0};
  Vec3 at = followed_ + back;
  // Out of the walls: the arm from the figure's head to the camera stops short of them.
  const Vec3 arm = at - pivot;
  const float full = Length(arm);
  if (PhysicsWorld* world = PhysicsWorld::Current(); world && full > 1e-3f)
    if (auto hit = world->SphereCastStatic(pivot, clearance, arm, full))
      at = pivot + arm * (std::max(hit->distance, kNearest) / full);
  transform().setPosition(at);
  transform().LookAt(pivot);
  if (auto* camera = GetComponent<SceneCamera>()) camera->fov = fov;
}

}  // namespace kl
