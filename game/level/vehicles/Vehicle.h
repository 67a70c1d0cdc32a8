#pragma once
// On every drivable vehicle: a vehicle that has fallen below the ground plane (its
// origin under height 0) has left the world, and the level fails.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameManager;

class Vehicle : public Component {
 public:
  Ref<GameManager> gameManager;

  void Update() override;
};

}  // namespace kl
