/*
 * Each frame turns the walker's measured ground speed into a stride phase and a smoothed swing
 * amount, then sets the limb angles from both.
 */
#include "platform/character/WalkCycle.h"

#include <algorithm>
#include <cmath>

#include "platform/character/CharacterController.h"
#include "platform/engine/Engine.h"

namespace kl {
namespace {

void Turn(const Ref<GameObject>& limb, float degrees) {
  if (GameObject* o = limb.get()) o->transform().setLocalEulerAngles({degrees, 0, 0});
}

}  // namespace

void WalkCycle::Update() {
  const CharacterController* c = walker ? walker.get() : GetComponent<CharacterController>();
  if (!c) return;
  const float dt = Engine::Current().deltaTime();
  const float speed = c->groundSpeed();
  const float full = std::max(c->walkSpeed, 0.1f);
  const float wanted = std::clamp(speed / full, 0.0f, 1.0f);
  // The exponential makes the easing independent of frame rate: with settle at 8, 0.1 s closes
  // about 55% of the gap.
  amount_ += (wanted - amount_) * (1 - std::exp(-settle * dt));
  phase_ = std::fmod(phase_ + speed / std::max(strideLength, 0.1f) * 2 * kPi * dt, 2 * kPi);
  const float s = std::sin(phase_);
  Turn(leftLeg, s * legSwing * amount_);
  Turn(rightLeg, -s * legSwing * amount_);
  Turn(leftArm, -s * armSwing * amount_);
  Turn(rightArm, s * armSwing * amount_);
}

}  // namespace kl
