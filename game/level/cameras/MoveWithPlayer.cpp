/*
 * Copies the vehicle's position but not its rotation; without a manager or vehicle the object
 * stays put.
 */
#include "game/level/cameras/MoveWithPlayer.h"

#include "game/level/GameManager.h"

namespace kl {

void MoveWithPlayer::LateUpdate() {
  GameManager* manager = gameManager.get();
  GameObject* vehicle = manager ? manager->vehicle.get() : nullptr;
  if (vehicle) transform().setPosition(vehicle->transform().position());
}

}  // namespace kl
