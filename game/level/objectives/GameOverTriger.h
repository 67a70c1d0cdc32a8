#pragma once
// Fails the level when its object touches a fatal volume (tagged "GameOver").
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameManager;

class GameOverTriger : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

  Ref<GameManager> gameManager;
};

}  // namespace kl
