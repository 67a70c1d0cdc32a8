#pragma once
// The control rig's wheel follows the on-screen steering wheel the player turns.
#include "game/frontend/widgets/Steering.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vehicle/RigSteeringWheel.h"

namespace kl {

class WheelFeed : public Component {
 public:
  Ref<Steering> steering;
  Ref<RigSteeringWheel> wheel;

  void LateUpdate() override {
    if (steering && wheel) wheel->setValue(steering->input);
  }
};

}  // namespace kl
