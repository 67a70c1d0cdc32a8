#pragma once
// On the vehicle: every collision costs one health; touching the ground outside the
// drivable area fails the level.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameManager;

class Car : public Component {
 public:
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  // The wheels came down on the ground off the course (its GroundProbe saw them).
  void OnWheelsOnGround();

  Ref<GameManager> gameManager;
};

}  // namespace kl
