#pragma once
// Moves its object between target points: each MoveToNextTarget / MoveToPreviousTarget
// picks the next or previous target and moves toward it for ten seconds of game time,
// covering `moveSpeed` (0..1) of the remaining way each frame. Every call starts its
// own ten-second stop, and the earliest one to finish stops the movement.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class MoveTarget : public Component {
 public:
  static constexpr float kMoveSeconds = 10;

  std::vector<Ref<GameObject>> targets;
  Ref<GameObject> target;
  float moveSpeed = 30;
  int currentTarget = 0;  // one more than the index of `target` in `targets`

  bool moving() const { return moveTarget; }
  void MoveToNextTarget();
  void MoveToPreviousTarget();

  void Start() override;
  void Update() override;

 private:
  Routine stopMovement();

  bool moveTarget = false;
};

}  // namespace kl
