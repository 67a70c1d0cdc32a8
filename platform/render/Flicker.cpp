#include "platform/render/Flicker.h"

#include <cmath>
#include <cstdint>

#include "platform/engine/Engine.h"

namespace kl {

// Each flame starts somewhere else in its beat (from its own address: no shared seed).
Flicker::Flicker() : phase_(static_cast<float>(reinterpret_cast<uintptr_t>(this) % 628) / 100.0f) {}

void Flicker::Update() {
  phase_ += Time::deltaTime() * 9;
  const float k = 1 + 0.12f * std::sin(phase_) + 0.06f * std::sin(phase_ * 2.3f + 1);
  transform().setLocalScale({1 / std::sqrt(k), k, 1 / std::sqrt(k)});
}

}  // namespace kl
