/*
 * Each frame advances an angle and places the object at that angle on the circle.
 */
#include "game/frontend/flow/Circling.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace kl {

void Circling::Update() {
  angle_ += degreesPerSecond * Time::unscaledDeltaTime();
  const float a = angle_ * kDeg2Rad;
  transform().setPosition({std::sin(a) * radius, height, std::cos(a) * radius});
  if (GameObject* target = lookAt.get()) {
    transform().LookAt(target->transform().position());
  } else {
    // The heading is a quarter turn from the radius: at angle 0 with positive speed the object
    // stands at +z moving towards +x, yaw 90.
    transform().setEulerAngles({0, angle_ + (degreesPerSecond > 0 ? 90.0f : -90.0f), 0});
  }
}

}  // namespace kl
