#pragma once
// Where the on-foot character takes the water hose: the character steps out, the hose
// and its controls take over, and the fire's trigger arms. Fires once.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class ThroughWater : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

  Ref<GameObject> Player;
  Ref<GameObject> waterPlayer;
  Ref<GameObject> waterPlayerControls;
  Ref<GameObject> PlayerControls;
  Ref<GameObject> characterCam;
  Ref<GameObject> LevelCompleteTrigger;
};

}  // namespace kl
