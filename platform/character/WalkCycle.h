#pragma once
// Swings a figure's legs and arms as it walks: each limb hangs from a pivot (a hip or a
// shoulder) that turns about its x axis, legs against each other and each arm against
// its leg. The stride follows the character's speed over the ground, and the swing
// grows with it, so a figure standing still stands straight and one that runs takes
// long, quick steps.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class CharacterController;

class WalkCycle : public Component {
 public:
  Ref<CharacterController> walker;  // unset: the one on this object
  Ref<GameObject> leftLeg, rightLeg, leftArm, rightArm;
  float strideLength = 1.4f;  // metres walked per full cycle (two steps)
  float legSwing = 32;        // degrees either way at full walking speed
  float armSwing = 24;
  float settle = 8;  // how fast the swing follows the speed, per second

  void Update() override;

  float phase() const { return phase_; }  // radians, 0..2π
  float swing() const { return amount_; }  // 0 standing, 1 at full walking speed

 private:
  float phase_ = 0;
  float amount_ = 0;
};

}  // namespace kl
