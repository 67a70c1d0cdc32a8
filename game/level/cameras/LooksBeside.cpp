/*
 * Re-places its object each late tick from the camera's sideways direction and distance.
 */
#include "game/level/cameras/LooksBeside.h"

namespace kl {

void LooksBeside::LateUpdate() {
  GameObject* c = camera.get();
  if (!c) return;
  Vec3 right = c->transform().rotation() * Vec3::Right();
  right.y = 0;
  // A right axis pointing almost straight up or down gives no direction: stay put.
  if (Length(right) < 1e-3f) return;
  const float distance = Length(c->transform().position() - transform().position());
  transform().setPosition(centre + Normalize(right) * (share * distance));
}

}  // namespace kl
