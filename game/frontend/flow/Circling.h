#pragma once
// Moves its object round a circle about the world's origin at `height`, on unscaled
// time: facing along the circle, or towards `lookAt` when set. The menu's car on its
// ring road, and the camera circling the scene.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class Circling : public Component {
 public:
  float radius = 20;
  float degreesPerSecond = 20;  // above 0: anticlockwise seen from above
  float height = 0;
  Ref<GameObject> lookAt;

  void Update() override;

 private:
  float angle_ = 0;
};

}  // namespace kl
