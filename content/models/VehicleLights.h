#pragma once
// A vehicle's lamps: the brake lights come on while the brake pedal slows it, the
// reverse lights while it backs up, the headlights at night (the environment sets
// VehicleLights::night). Flashing lamps (a siren's) alternate their two halves.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class VehicleController;

class VehicleLights : public Component {
 public:
  static bool night;

  Ref<VehicleController> controller;  // unset: a parked model, lamps as they are
  Ref<GameObject> brakeLights;
  Ref<GameObject> reverseLights;
  Ref<GameObject> headLights;

  void LateUpdate() override;
};

class LampFlasher : public Component {
 public:
  Ref<GameObject> first;
  Ref<GameObject> second;
  float period = 0.5f;  // seconds for one full cycle

  void Update() override;

 private:
  float clock_ = 0;
};

}  // namespace kl
