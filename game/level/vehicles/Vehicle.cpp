#include "game/level/vehicles/Vehicle.h"

#include "game/level/FailCause.h"
#include "game/level/GameManager.h"

namespace kl {

void Vehicle::Update() {
  if (transform().position().y >= 0) return;
  // The fail panel says why: the vehicle went over the world's edge.
  if (GameManager* manager = gameManager.get()) manager->FailWith(FailCause::kOffWorld);
}

}  // namespace kl
