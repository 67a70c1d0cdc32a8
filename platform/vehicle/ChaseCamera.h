#pragma once
// Follows the active vehicle from one of several views. Each LateUpdate, after the
// vehicle has moved, it works out its pose and writes it to its own transform; drawing
// reads the pose and field of view from here. The game switches it off (enabled) when a
// level ends or pauses, and ChangeCamera() steps to the next view.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/vehicle/ChaseView.h"

namespace kl {

class ChaseCamera : public Component {
 public:
  ChaseCamera();

  Ref<GameObject> target;
  std::vector<ChaseView> views;  // near chase, far chase, hood by default

  void ChangeCamera();
  // Checked: an index outside the views is logged and ignored.
  void SetView(int index);
  int viewIndex() const { return view_; }

  Vec3 position() const { return position_; }
  Quat rotation() const { return rotation_; }
  float fov() const { return fov_; }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  int view_ = 0;
  bool snap_ = true;  // jump straight to the pose after enabling or changing view
  Vec3 position_{};
  Quat rotation_{};
  float fov_ = 60;
};

}  // namespace kl
