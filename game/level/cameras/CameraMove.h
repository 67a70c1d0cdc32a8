#pragma once
// An orbit camera the player turns by dragging: while `drag` is on (pointer down on
// the drag surface until pointer up), the pointer's movement turns the camera about
// `target` at `distance`, its pitch held between yMinLimit and yMaxLimit.
//
// The pointer's movement reaches it through AddPointerDelta (pixels, screen y down),
// read as the axes "Mouse X" and "Mouse Y" (a tenth of the pixels, y up) at the next
// late tick: a drag that starts and ends within one frame still turns the view.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace kl {

class VehicleSelection;

class CameraMove : public Component {
 public:
  static float ClampAngle(float angle, float min, float max);

  Ref<VehicleSelection> vehicleSelection;  // kept for the garage's wiring; not read
  Ref<GameObject> target;
  float distance = 10;
  float xSpeed = 250;
  float ySpeed = 120;
  float yMinLimit = -20;
  float yMaxLimit = 80;
  bool drag = false;

  void setDrag(bool value) { drag = value; }
  // Movement of the dragging pointer; ignored while not dragging.
  void AddPointerDelta(Vec2 pixels);
  // Takes its angles from where the camera points now (another camera moved it).
  void SyncToView();
  float yaw() const { return x_; }
  float pitch() const { return y_; }

  void Start() override;
  void LateUpdate() override;

 private:
  float x_ = 0;
  float y_ = 0;
  Vec2 pending_{};
  bool moved_ = false;
};

}  // namespace kl
