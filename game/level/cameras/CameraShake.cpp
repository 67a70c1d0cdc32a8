#include "game/level/cameras/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace kl {
namespace {

// An integer hash (a few multiply-xorshift rounds): the same inputs give the same
// wobble on every run and every machine.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u);
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// -1..1, one value per (shake, point, axis).
float Point(std::uint32_t shake, std::uint32_t point, std::uint32_t axis) {
  std::uint32_t h = Hash(Hash(shake, point), axis);
  return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

// Smooth wobble through the hashed points: eased from one to the next, so the camera
// jitters rather than jumps.
float Wobble(std::uint32_t shake, float at, std::uint32_t axis) {
  const float whole = std::floor(at);
  const auto i = static_cast<std::uint32_t>(whole);
  float t = at - whole;
  t = t * t * (3 - 2 * t);
  const float a = Point(shake, i, axis);
  return a + (Point(shake, i + 1, axis) - a) * t;
}

}  // namespace

float CameraShake::Left() const {
  if (strength_ <= 0 || duration <= 0) return 0;
  const float fade = 1 - std::min(1.0f, elapsed_ / duration);
  return strength_ * fade * fade;
}

void CameraShake::Shake(float strength) {
  strength = std::clamp(strength, 0.0f, 1.0f);
  if (strength <= 0 || strength <= Left()) return;
  strength_ = strength;
  elapsed_ = 0;
  ++shakes_;
}

void CameraShake::LateUpdate() {
  const Vec3 now = transform().position();
  // Moved by something else since this last wrote (the chase camera does every frame):
  // that is where the camera stands now.
  if (!placed_ || now != written_) base_ = now;
  if (strength_ > 0) {
    elapsed_ += Time::deltaTime();
    if (elapsed_ >= duration) {
      strength_ = 0;
      offset_ = {};
    } else {
      const float at = elapsed_ * frequency;
      const Vec3 right = transform().right();
      const Vec3 up = transform().up();
      offset_ = (right * Wobble(shakes_, at, 0) + up * Wobble(shakes_, at, 1)) * (amplitude * Left());
    }
  }
  if (!placed_ && strength_ <= 0) return;
  written_ = base_ + offset_;
  transform().setPosition(written_);
  // Back at rest: the camera is its placer's again until the next shake.
  placed_ = strength_ > 0;
}

// Switched off mid-shake: the camera goes back to where it stood, and a later shake
// starts from there.
void CameraShake::OnDisable() {
  if (placed_) transform().setPosition(base_);
  placed_ = false;
  strength_ = 0;
  offset_ = {};
}

}  // namespace kl
