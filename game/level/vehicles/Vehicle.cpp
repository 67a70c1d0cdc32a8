#include "game/level/vehicles/Vehicle.h"

#include "game/level/GameManager.h"

namespace kl {

void Vehicle::Update() {
  if (transform().position().y >= 0) return;
  if (GameManager* manager = gameManager.get()) manager->GameOver = true;
}

}  // namespace kl
