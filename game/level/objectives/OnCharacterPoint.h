#pragma once
// Where the player leaves the vehicle on foot: the vehicle is held still, the on-foot
// character, its camera and controls take over, and the level's next trigger arms.
// Fires once: its last step hides its own object.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameManager;

class OnCharacterPoint : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

  Ref<GameObject> fireFighterPlayer;
  Ref<GameObject> characterCam;  // carries the character's ChaseCamera
  Ref<GameObject> ChaseCam;
  Ref<GameObject> VehicleControls;
  Ref<GameObject> playerControls;
  Ref<GameObject> NextTrigger;
  Ref<GameManager> gameManager;
};

}  // namespace kl
