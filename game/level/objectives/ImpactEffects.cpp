/*
 * Turns a collision's closing speed into particle bursts at the point of contact.
 */
#include "game/level/objectives/ImpactEffects.h"

#include <cmath>

#include "platform/physics/Collision.h"

namespace kl {

void ImpactEffects::OnCollisionEnter(const Collision& collision) {
  if (collision.tag() == "Ground") return;  // the level ends there: nothing to see
  float speed = Length(collision.relativeVelocity);
  if (speed < kLeastSpeed) return;
  // 3 m/s gives 12 sparks and 8 dust; from 10 m/s on they stay at 40 and 17.
  int count = static_cast<int>(std::fmin(speed * 4, 40.0f));
  if (ParticleEmitter* e = sparks.get()) e->BurstAt(collision.point, count);
  if (ParticleEmitter* e = dust.get()) e->BurstAt(collision.point, count / 3 + 4);
}

}  // namespace kl
