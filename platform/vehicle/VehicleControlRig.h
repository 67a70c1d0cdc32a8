#pragma once
// The on-screen driving controls: slots for the gas, brake, left and right buttons and
// the steering wheel, and the change-controller index that picks what steers. Each
// Update it hands their state to the vehicle (the designer's, or else the live one).
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/vehicle/RigButton.h"
#include "platform/vehicle/RigSteeringWheel.h"

namespace kl {

class VehicleController;

class VehicleControlRig : public Component {
 public:
  Ref<RigButton> gasButton;
  Ref<RigButton> brakeButton;
  Ref<RigButton> leftButton;
  Ref<RigButton> rightButton;
  Ref<RigSteeringWheel> steeringWheel;
  Ref<VehicleController> vehicle;  // unset: the active vehicle in the scene

  // 0 buttons/arrows, 1 tilt, 2 steering wheel: sets the global steering flags; any
  // other index changes nothing.
  void ChangeController(int index);
  int changeController() const { return controllerIndex_; }
  // Tilt of the device, -1..1; the app wires the accelerometer in.
  void setTiltReader(std::function<float()> reader) { tilt_ = std::move(reader); }

  void Update() override;
  void OnDisable() override;

 private:
  VehicleController* Target() const;

  int controllerIndex_ = 0;
  std::function<float()> tilt_;
};

}  // namespace kl
