/*
 * Turns by speed times frame time, so a speed of 90 over 0.02 s gives 1.8 degrees; several chosen
 * axes turn in the order x, y, z.
 */
#include "game/frontend/toggles/RotateObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace kl {

void RotateObject::Update() {
  const float degrees = speed * Time::deltaTime();
  if (x) transform().Rotate({degrees, 0, 0});
  if (y) transform().Rotate({0, degrees, 0});
  if (z) transform().Rotate({0, 0, degrees});
}

}  // namespace kl
