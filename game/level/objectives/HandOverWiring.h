#pragma once
// Gives a hand-over the manager's driving controls and chase camera. Those are built
// after the levels, so the hand-over learns them when its level is first switched on,
// once the whole scene exists.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameManager;
class OnCharacterPoint;

class HandOverWiring : public Component {
 public:
  void Awake() override;

  Ref<OnCharacterPoint> point;
  Ref<GameManager> manager;
};

}  // namespace kl
