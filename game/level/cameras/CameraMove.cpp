#include "game/level/cameras/CameraMove.h"

#include <algorithm>

namespace kl {
namespace {
constexpr float kPixelsToAxis = 0.1f;
constexpr float kStep = 0.02f;  // a fixed gain, not the frame time
// Euler angles read back in 0..360; a pitch above the horizon comes back as e.g. 350.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
}  // namespace

float CameraMove::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void CameraMove::AddPointerDelta(Vec2 pixels) {
  if (!drag) return;
  pending_ = pending_ + pixels;
  moved_ = true;
}

void CameraMove::Start() { SyncToView(); }

void CameraMove::SyncToView() {
  Vec3 e = transform().eulerAngles();
  x_ = e.y;
  y_ = Signed(e.x);
}

void CameraMove::LateUpdate() {
  GameObject* t = target.get();
  if (!t || (!drag && !moved_)) return;
  float mouseX = pending_.x * kPixelsToAxis;
  float mouseY = -pending_.y * kPixelsToAxis;
  pending_ = {};
  moved_ = false;
  x_ += mouseX * xSpeed * kStep;
  y_ -= mouseY * ySpeed * kStep;
  y_ = ClampAngle(y_, yMinLimit, yMaxLimit);
  Quat r = Quat::Euler({y_, x_, 0});
  transform().setRotation(r);
  transform().setPosition(r * Vec3{0, 0, -distance} + t->transform().position());
}

}  // namespace kl
