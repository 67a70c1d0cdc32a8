/*
 * Picking a target and moving are separate steps: the pick methods set target and moveTarget,
 * Update closes the gap while the flag is set, and the coroutine clears it.
 */
#include "game/level/vehicles/MoveTarget.h"

#include "platform/engine/Math.h"

namespace kl {

void MoveTarget::Start() { MoveToNextTarget(); }

void MoveTarget::MoveToNextTarget() {
  int count = static_cast<int>(targets.size());
  // Past the last target the current one is kept, and the movement toward it starts again.
  if (count > 0 && currentTarget >= 0 && currentTarget < count) {
    target = targets[static_cast<size_t>(currentTarget)];
    ++currentTarget;
  }
  moveTarget = true;
  StartCoroutine(stopMovement());
}

void MoveTarget::MoveToPreviousTarget() {
  int count = static_cast<int>(targets.size());
  // Going back needs a target before the current one: from 3, currentTarget drops to 2 and index 1
  // is picked.
  if (count > 0 && currentTarget >= 2 && currentTarget <= count) {
    --currentTarget;
    target = targets[static_cast<size_t>(currentTarget) - 1];
  }
  moveTarget = true;
  StartCoroutine(stopMovement());
}

void MoveTarget::Update() {
  GameObject* t = target.get();
  if (!moveTarget || !t) return;
  Vec3 at = transform().position();
  transform().setPosition(at + (t->transform().position() - at) * Clamp01(moveSpeed));
}

Routine MoveTarget::stopMovement() {
  co_await WaitForSeconds{kMoveSeconds};
  moveTarget = false;
}

}  // namespace kl
