/*
 * Each late tick advances the orbit angle, turns it into a goal on the circle, damps the kept
 * position toward that goal and then looks at the target. The position lives in a field between
 * ticks, so a move made by other code is overwritten unless Resume reads the transform again.
 */
#include "game/level/cameras/CameraRotate.h"

#include <cmath>

#include "game/level/cameras/SmoothDamp.h"
#include "platform/engine/Engine.h"

namespace kl {

Vec3 CameraRotate::CalculatePosition(float rotationX, float rotationY, float distance) const {
  Vec3 at = TargetLookAt ? TargetLookAt->transform().position() : Vec3{};
  return at + Quat::Euler({rotationX, rotationY, 0}) * Vec3{0, 0, -distance};
}

void CameraRotate::CalculateDesiredPosition() { desiredPosition_ = CalculatePosition(height, rotX_, Distance); }

void CameraRotate::AngleCalc() {
  // Kept within a turn: a float that grows for hours loses the precision to turn smoothly.
  rotX_ = std::fmod(rotX_ + Time::deltaTime() * speed, 360.0f);
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
  if (rotX_ < 0) rotX_ += 360;
}

void CameraRotate::setRotX(float degrees) {
  rotX_ = std::fmod(degrees, 360.0f);
  if (rotX_ < 0) rotX_ += 360;
}

void CameraRotate::Snap() {
  CalculateDesiredPosition();
  // Only the fields change here; the transform follows at the next UpdatePosition, with no
  // leftover velocity to carry it off the goal.
  position_ = desiredPosition_;
  velX_ = velY_ = velZ_ = 0;
}

void CameraRotate::Resume() {
  position_ = transform().position();
  velX_ = velY_ = velZ_ = 0;
}

void CameraRotate::UpdatePosition() {
  float dt = Time::deltaTime();
  position_.x = SmoothDamp(position_.x, desiredPosition_.x, velX_, X_Smooth, dt);
  position_.y = SmoothDamp(position_.y, desiredPosition_.y, velY_, Y_Smooth, dt);
  position_.z = SmoothDamp(position_.z, desiredPosition_.z, velZ_, X_Smooth, dt);
  transform().setPosition(position_);
  if (GameObject* t = TargetLookAt.get()) transform().LookAt(t->transform().position());
}

void CameraRotate::LateUpdate() {
  if (!TargetLookAt) return;
  AngleCalc();
  CalculateDesiredPosition();
  UpdatePosition();
}

}  // namespace kl
