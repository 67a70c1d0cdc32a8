/*
 * Polls the on-screen controls in each Update and pushes pedals, turn buttons, wheel and tilt to
 * one vehicle. All the steering sources are sent whatever the controller index is; the vehicle
 * picks among them by the global steering flags.
 */
#include "platform/vehicle/VehicleControlRig.h"

#include "platform/engine/Engine.h"
#include "platform/vehicle/SteeringFlags.h"
#include "platform/vehicle/VehicleController.h"

namespace kl {
namespace {
// An unset, disabled or hidden button counts as released.
bool Held(const Ref<RigButton>& b) {
  const RigButton* button = b.get();
  return button && button->isActiveAndEnabled() && button->pressed();
}
}  // namespace

void VehicleControlRig::ChangeController(int index) {
  // Checked before the index is stored, so a bad one cannot replace controllerIndex_ while the
  // flags stay as they were.
  if (index < 0 || index > 2) return;
  controllerIndex_ = index;
  SteeringFlags::ChangeController(index);
}

VehicleController* VehicleControlRig::Target() const {
  // The assigned vehicle wins; otherwise the scene is searched on each call and the result is not
  // kept.
  if (VehicleController* v = vehicle.get()) return v;
  return FindObjectOfType<VehicleController>();
}

void VehicleControlRig::Update() {
  VehicleController* v = Target();
  if (!v) return;
  v->SetPedals(Held(gasButton) ? 1.0f : 0.0f, Held(brakeButton) ? 1.0f : 0.0f);
  v->SetTurnButtons(Held(leftButton), Held(rightButton));
  const RigSteeringWheel* wheel = steeringWheel.get();
  v->SetSteeringValue(wheel && wheel->isActiveAndEnabled() ? wheel->value() : 0.0f);
  v->SetTilt(tilt_ ? tilt_() : 0.0f);
}

void VehicleControlRig::OnDisable() {
  // Hidden controls let go of the vehicle.
  if (VehicleController* v = Target()) {
    v->SetPedals(0, 0);
    v->SetTurnButtons(false, false);
    v->SetSteeringValue(0);
    v->SetTilt(0);
  }
}

}  // namespace kl
