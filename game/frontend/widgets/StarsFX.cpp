#include "game/frontend/widgets/StarsFX.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kl {

Ref<StarsFX> StarsFX::instance;

StarsFX::StarsFX() { instance = this; }

void StarsFX::Update() {
  if (isEnd) return;
  currentDelay -= Time::deltaTime();
  if (currentDelay > 0) return;
  if (currentStar >= Stars || static_cast<size_t>(currentStar) >= starFX.size()) {
    if (currentStar < Stars) LogWarning("StarsFX: fewer star objects than stars to reveal");
    isEnd = true;
    currentStar = 0;
    currentDelay = delay;
    return;
  }
  currentDelay = delay;
  if (GameObject* star = starFX[static_cast<size_t>(currentStar)].get()) star->SetActive(true);
  ++currentStar;
}

void StarsFX::Reset() {
  // Every star, not a fixed few: a longer row must not keep stars from the last reveal.
  for (auto& star : starFX)
    if (GameObject* o = star.get()) o->SetActive(false);
  currentStar = 0;
  isEnd = false;
  currentDelay = delay;
}

}  // namespace kl
