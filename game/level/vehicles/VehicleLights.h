#pragma once
// A vehicle's lamps: the brake lights come on while the brake pedal slows it, the
// reverse lights while it backs up, the headlight lamps while `night` is set, which the
// level's scene does when it is driven at night (the light they throw on the road is the
// scene's).
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class VehicleController;

class VehicleLights : public Component {
 public:
  bool night = false;

  Ref<VehicleController> controller;  // unset: a parked model, lamps as they are
  Ref<GameObject> brakeLights;
  Ref<GameObject> reverseLights;
  Ref<GameObject> headLights;

  void LateUpdate() override;
};

}  // namespace kl
