#pragma once
// Arranges the level's on-screen driving controls for the stored control scheme, once,
// when the gameplay scene starts.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/vehicle/RigButton.h"
#include "platform/vehicle/RigSteeringWheel.h"
#include "platform/vehicle/VehicleControlRig.h"

namespace kl {

class SetControls : public Component {
 public:
  void Start() override;

  Ref<VehicleControlRig> mobileButton;
  Ref<GameObject> SteeringControls;
  Ref<RigButton> SteeringRace;
  Ref<RigButton> SteeringBreak;
  Ref<RigSteeringWheel> SteeringWheel;
  Ref<GameObject> TiltControls;
  Ref<RigButton> TiltRace;
  Ref<RigButton> TiltBreak;
  Ref<GameObject> ButtonControls;
  Ref<RigButton> ButtonRace;
  Ref<RigButton> ButtonBreak;
  Ref<RigButton> ButtonTurnLeft;
  Ref<RigButton> ButtonTurnRight;
};

}  // namespace kl
