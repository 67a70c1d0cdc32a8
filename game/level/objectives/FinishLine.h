#pragma once
// A finish line for the on-foot character: reaching it completes the level at once.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameManager;

class FinishLine : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

  Ref<GameManager> gameManager;
};

}  // namespace kl
