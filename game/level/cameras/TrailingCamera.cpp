/*
 * Eases yaw and height toward the target's, then rebuilds the position from them, so the
 * horizontal distance stays exact while turn and climb lag.
 */
#include "game/level/cameras/TrailingCamera.h"

#include "game/level/GameManager.h"
#include "game/level/cameras/SmoothDamp.h"
#include "platform/engine/Engine.h"

namespace kl {

void TrailingCamera::Start() {
  if (target) return;
  if (GameManager* manager = GameManagerScript.get()) target = manager->vehicle;
}

void TrailingCamera::LateUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  float dt = Time::deltaTime();
  const Transform& tt = t->transform();
  float wantedYaw = tt.eulerAngles().y;
  float wantedHeight = tt.position().y + height;
  float yaw = transform().eulerAngles().y;
  // At damping 3 and a 0.02 s step, 6% of the remaining turn is made; the clamp keeps a long frame
  // from turning past the goal.
  yaw += DeltaAngle(yaw, wantedYaw) * Clamp01(rotationDamping * dt);
  float h = transform().position().y;
  h += (wantedHeight - h) * Clamp01(heightDamping * dt);
  Vec3 at = tt.position() - (Quat::Euler({0, yaw, 0}) * Vec3::Forward()) * distance;
  at.y = h;
  transform().setPosition(at);
  transform().LookAt(tt.position());
}

}  // namespace kl
