#include "game/level/objectives/Car.h"

#include "game/level/FailCause.h"
#include "game/level/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace kl {

void Car::OnCollisionEnter(const Collision& collision) {
  // A forklift's fork meeting a load, a gate or the ground under it is work, not a crash.
  if (collision.thisCollider && collision.thisCollider->movesOnBody()) return;
  Log("On Colider Enter");
  if (GameManager* manager = gameManager.get()) manager->hitDamage(1);
}

void Car::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Ground")) return;
  Log("On OnTriggerEnter Enter");
  if (GameManager* manager = gameManager.get()) manager->FailWith(FailCause::kLeftRoad);
}

void Car::OnWheelsOnGround() {
  Log("On Ground Under Wheels");
  if (GameManager* manager = gameManager.get()) manager->FailWith(FailCause::kLeftRoad);
}

}  // namespace kl
