#include "game/level/vehicles/ForkLift.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace kl {

void ForkLift::Update() {
  GameObject* fork = lifter.get();
  float dt = Time::deltaTime();
  // Paused (dt 0) nothing moves; the step is a rate times the frame's time, so it
  // neither grows with the time played nor blows up when a frame takes no time.
  if (!fork || dt <= 0) return;
  Transform& t = fork->transform();
  Vec3 at = t.localPosition();
  float y = at.y;
  if (up && y < maxHeight) y = std::min(maxHeight, y + speed * dt);
  if (down && y > minHeight) y = std::max(minHeight, y - speed * dt);
  at.y = y;
  t.setLocalPosition(at);
}

}  // namespace kl
