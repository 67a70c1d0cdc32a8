#pragma once
// Follows the level's vehicle over the ground at its own height (a shadow's or a map
// marker's holder). The vehicle is taken from the manager once, when it starts.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameManager;

class PlayerFollow : public Component {
 public:
  Ref<GameManager> GameManagerScript;
  Ref<GameObject> player;

  void Start() override;
  void Update() override;
};

}  // namespace kl
