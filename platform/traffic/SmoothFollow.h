#pragma once
// Keeps its object near a target, easing toward it each late update. The traffic
// spawner rides on one so that traffic appears around the player.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class SmoothFollow : public Component {
 public:
  void LateUpdate() override;

  GameObject* target() const { return target_.get(); }
  void setTarget(GameObject* target) { target_ = target; }

  float damping = 5;  // 1/s; larger follows more tightly

 private:
  Ref<GameObject> target_;
};

}  // namespace kl
