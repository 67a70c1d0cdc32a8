#pragma once
// Keeps its object (the point the garage cameras look at) beside `centre`, to the
// camera's right by a share of its distance: the vehicle then stands in the middle of
// the view's free part, left of the detail panel. The cameras still circle the vehicle,
// since the point only depends on which way they face.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace kl {

class LooksBeside : public Component {
 public:
  Ref<GameObject> camera;
  Vec3 centre;          // over the vehicle
  float share = 0.26f;  // of the camera's distance

  // After the cameras' late ticks: created after them.
  void LateUpdate() override;
};

}  // namespace kl
