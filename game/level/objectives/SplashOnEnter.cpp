/*
 * Bursts the emitter once for each collider that enters, at its object's position with the height
 * swapped for the water's.
 */
#include "game/level/objectives/SplashOnEnter.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace kl {

void SplashOnEnter::OnTriggerEnter(Collider& other) {
  ParticleEmitter* e = splash.get();
  if (!e) return;
  Vec3 at = other.gameObject()->transform().position();
  at.y = surface;
  e->BurstAt(at, kDrops);
}

}  // namespace kl
