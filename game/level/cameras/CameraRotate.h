#pragma once
// A turntable camera: circles TargetLookAt on its own at `height` degrees of pitch and
// `Distance` away, `speed` degrees a second, smoothing its way onto the circle, and
// always looks at the target. The angle stays within 0..360 however long it turns.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace kl {

class CameraRotate : public Component {
 public:
  Ref<GameObject> TargetLookAt;
  float Distance = 20;
  float DistanceSmooth = 0.05f;  // kept with the others; the turntable does not use it
  float X_Smooth = 0.05f;        // seconds, x and z
  float Y_Smooth = 0.1f;         // seconds, y
  float height = 35;             // pitch of the orbit, degrees
  float speed = 80;              // degrees a second

  Vec3 CalculatePosition(float rotationX, float rotationY, float distance) const;
  void CalculateDesiredPosition();
  void AngleCalc();
  void UpdatePosition();
  float rotX() const { return rotX_; }
  // Starts the orbit at this angle (degrees), e.g. to face a vehicle's front.
  void setRotX(float degrees);
  // Jumps onto the circle instead of gliding there from where it stands.
  void Snap();
  // Glides back onto the circle from wherever the camera stands now.
  void Resume();

  void LateUpdate() override;

 private:
  float rotX_ = 0;
  Vec3 desiredPosition_{};
  float velX_ = 0, velY_ = 0, velZ_ = 0;
  Vec3 position_{};
};

}  // namespace kl
