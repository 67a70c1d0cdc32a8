#pragma once
// Looks at `target` and strafes sideways `speed` units a second, so it circles it.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class CameraRotation : public Component {
 public:
  Ref<GameObject> target;
  int speed = 0;

  void Update() override;
};

}  // namespace kl
