#pragma once
// The camera of the on-foot character. It follows the figure from behind and above at a
// steady heading: the figure turning does not swing it, so "up" always walks away from
// the camera and the arrows keep their meaning. When it comes on it turns toward
// `goal` (the next place to walk to), seen over the figure's shoulder. A wall or a
// building behind the figure draws it in closer rather than hiding the figure.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class OnFootCamera : public Component {
 public:
  Ref<GameObject> target;  // the figure (its origin at the feet)
  Ref<GameObject> goal;    // faced on coming on; unset, it keeps its heading
  float distance = 5;
  float height = 2.6f;
  float lookHeight = 1.3f;
  float fov = 60;
  float damping = 8;  // how fast it catches up with the figure, per second
  float clearance = 0.3f;  // kept between the camera and the scenery

  // Degrees about +Y, 0 looking along +Z.
  float yaw() const { return yaw_; }
  void setYaw(float degrees);
  // Heads the camera so that it looks from the figure toward `point`.
  void FaceTowards(Vec3 point);

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  float yaw_ = 0;
  Vec3 followed_{};
  bool snap_ = true;
};

}  // namespace kl
