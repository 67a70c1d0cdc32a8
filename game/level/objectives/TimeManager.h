#pragma once
// Slow motion: drops the global time scale to SlowDownFactor and lets it climb back to
// 1 over SlowDownLength seconds of real time, with the physics step shrunk alongside
// so physics stays smooth.
//
// The climb runs only during a slow motion, and never lifts a time scale of 0: a
// pause taken in slow motion holds. Once the scale is back at 1 the physics step is
// the normal one again.
#include "platform/engine/GameObject.h"

namespace kl {

class TimeManager : public Component {
 public:
  static constexpr float kNormalPhysicsStep = 0.02f;

  void DoSlowMotion();
  bool inSlowMotion() const { return slowMotion_; }
  void Update() override;
  // A level left in the middle of a slow motion must not hand its short step on.
  void OnDestroy() override;

  float SlowDownFactor = 0.05f;
  float SlowDownLength = 2;  // seconds for the scale to climb from 0 to 1

 private:
  void Finish();

  bool slowMotion_ = false;
};

}  // namespace kl
