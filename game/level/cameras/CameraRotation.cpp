/*
 * Turns to the target first, so the sideways step runs across the line of sight.
 */
#include "game/level/cameras/CameraRotation.h"

#include "platform/engine/Engine.h"

namespace kl {

void CameraRotation::Update() {
  if (GameObject* t = target.get()) transform().LookAt(t->transform().position());
  transform().Translate(Vec3::Right() * (Time::deltaTime() * static_cast<float>(speed)));
}

}  // namespace kl
