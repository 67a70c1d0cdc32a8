/*
 * Closes part of the remaining gap to the target each late update.
 */
#include "platform/traffic/SmoothFollow.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace kl {

void SmoothFollow::LateUpdate() {
  GameObject* t = target_.get();
  if (!t) return;
  // Damping 5 over 0.02 s gives 0.1; the clamp keeps a long frame from overshooting.
  float k = std::clamp(damping * Time::deltaTime(), 0.0f, 1.0f);
  transform().setPosition(Lerp(transform().position(), t->transform().position(), k));
}

}  // namespace kl
