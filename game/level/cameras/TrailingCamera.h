#pragma once
// Trails its target from behind at `distance` and `height`, turning after it and
// climbing with damping on scaled time: paused, it holds its place but keeps looking
// at the target. Without a designer-set target it takes the manager's vehicle at start.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameManager;

class TrailingCamera : public Component {
 public:
  Ref<GameManager> GameManagerScript;
  Ref<GameObject> target;
  float distance = 6;
  float height = 1.5f;
  float heightDamping = 2;
  float rotationDamping = 3;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace kl
