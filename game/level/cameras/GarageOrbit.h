#pragma once
// The garage's 3D view: the turntable camera turns on its own; a press on the vehicle
// takes over and the orbit follows the drag, and once let go for a moment the turntable
// carries on from where the orbit left it.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace kl {

class CameraMove;
class CameraRotate;

class GarageOrbit : public Component {
 public:
  static constexpr float kResumeSeconds = 2;
  Ref<CameraRotate> spin;
  Ref<CameraMove> orbit;

  void Press();
  void Release();
  // After the orbit's own late tick: it is created after both cameras.
  void LateUpdate() override;

 private:
  float idle_ = 0;
};

}  // namespace kl
