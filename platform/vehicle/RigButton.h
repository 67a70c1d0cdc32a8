#pragma once
// One on-screen driving button (gas, brake, left, right): held while pressed. The
// interface binds its pointer down and up events to Press and Release.
#include "platform/engine/GameObject.h"

namespace kl {

class RigButton : public Component {
 public:
  bool pressed() const { return pressed_; }
  void Press() { pressed_ = true; }
  void Release() { pressed_ = false; }
  // A button that disappears while held must not stay held.
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace kl
