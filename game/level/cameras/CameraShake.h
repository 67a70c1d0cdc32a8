#pragma once
// A short shake of the camera it sits on, on top of whatever placed the camera this
// frame: added after the chase camera, its LateUpdate runs after that one's. The offset
// lies in the camera's own right/up plane, fades out over `duration` seconds of scaled
// time (a pause or an advert holds it still) and is exactly nothing once the time is
// up. Its wobble comes from a hash of the shake's number and its elapsed time, never
// from the shared random stream, so a shake leaves a headless run's draws as they were.
#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace kl {

class CameraShake : public Component {
 public:
  float duration = 0.3f;    // seconds of scaled time
  float amplitude = 0.18f;  // metres of offset at full strength, at the start
  float frequency = 22;     // new wobble points per second

  // `strength` from 0 to 1 (clamped). A hit harder than what is left of the current
  // shake starts a new one; a weaker one is lost in it.
  void Shake(float strength);
  Vec3 offset() const { return offset_; }
  bool shaking() const { return strength_ > 0; }

  void LateUpdate() override;
  void OnDisable() override;

 private:
  float Left() const;  // the current shake's strength after its fade so far

  float strength_ = 0;
  float elapsed_ = 0;
  std::uint32_t shakes_ = 0;  // numbers each shake, so two never wobble alike
  Vec3 offset_{};
  Vec3 base_{};     // where the camera stands without the shake
  Vec3 written_{};  // what this component last wrote
  bool placed_ = false;
};

}  // namespace kl
