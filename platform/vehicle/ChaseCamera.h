#pragma once
// Follows the active vehicle from one of several views. Each LateUpdate, after the
// vehicle has moved, it works out its pose and writes it to its own transform and its
// field of view to the SceneCamera beside it (added on waking when there is none). A
// following view is pulled in short of walls and buildings between the vehicle and the
// camera. The game switches it off (enabled) when a level ends or pauses, and
// ChangeCamera() steps to the next view.
#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/vehicle/ChaseView.h"

namespace kl {

class ChaseCamera : public Component {
 public:
  ChaseCamera();

  Ref<GameObject> target;
  std::vector<ChaseView> views;  // near chase, far chase, hood, high chase by default
  static constexpr int kNear = 0, kFar = 1, kHood = 2, kHigh = 3;  // the default views
  // Added to every view's field of view (the player's choice), degrees.
  float fovOffset = 0;
  // Called when the camera starts following another object, before its first pose:
  // where the player's stored view for that vehicle is put in place.
  std::function<void(ChaseCamera&, GameObject&)> onNewTarget;

  void ChangeCamera();
  // Checked: an index outside the views is logged and ignored.
  void SetView(int index);
  int viewIndex() const { return view_; }

  Vec3 position() const { return position_; }
  Quat rotation() const { return rotation_; }
  float fov() const { return fov_; }

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  // The camera pulled in toward `pivot` from `wanted` as far as the scenery needs.
  Vec3 KeepOutOfWalls(Vec3 pivot, Vec3 wanted, const ChaseView& v);

  int view_ = 0;
  GameObject* followed_ = nullptr;
  bool snap_ = true;  // jump straight to the pose after enabling or changing view
  float yaw_ = 0;     // degrees about +Y, 0 looking along +Z
  float height_ = 0;  // smoothed camera height
  float pull_ = 0;    // metres the camera is pulled in from where the view puts it
  Vec3 position_{};
  Quat rotation_{};
  float fov_ = 60;
};

}  // namespace kl
