#pragma once
// Sits on the level's vehicle (the sound listener's holder), read from the manager
// anew every late tick, so it follows whichever vehicle the level runs.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameManager;

class MoveWithPlayer : public Component {
 public:
  Ref<GameManager> gameManager;

  void LateUpdate() override;
};

}  // namespace kl
