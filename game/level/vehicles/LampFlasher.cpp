/*
 * Runs a clock that wraps at the period, carrying any excess over, and shows one lamp per half:
 * with 0.5 seconds, `first` below 0.25, `second` from there.
 */
#include "game/level/vehicles/LampFlasher.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace kl {
namespace {
void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get(); g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

void LampFlasher::Update() {
  clock_ = std::fmod(clock_ + Time::deltaTime(), period);
  bool firstHalf = clock_ < period * 0.5f;
  Show(first, firstHalf);
  Show(second, !firstHalf);
}

}  // namespace kl
