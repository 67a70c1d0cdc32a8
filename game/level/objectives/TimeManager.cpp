#include "game/level/objectives/TimeManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace kl {

void TimeManager::DoSlowMotion() {
  Time::setTimeScale(SlowDownFactor);
  // A factor of 0 would make a zero step, which the engine refuses; the normal step
  // is as good as any while nothing moves.
  float step = kNormalPhysicsStep * Time::timeScale();
  Time::setFixedDeltaTime(step > 0 ? step : kNormalPhysicsStep);
  slowMotion_ = true;
}

void TimeManager::Update() {
  if (!slowMotion_) return;
  float scale = Time::timeScale();
  if (scale <= 0) return;  // paused
  if (scale < 1 && SlowDownLength > 0) scale += Time::unscaledDeltaTime() / SlowDownLength;
  else scale = 1;
  scale = std::clamp(scale, 0.0f, 1.0f);
  Time::setTimeScale(scale);
  if (scale >= 1) Finish();
}

void TimeManager::OnDestroy() {
  if (slowMotion_ && Engine::HasCurrent()) Finish();
}

void TimeManager::Finish() {
  Time::setFixedDeltaTime(kNormalPhysicsStep);
  slowMotion_ = false;
}

}  // namespace kl
