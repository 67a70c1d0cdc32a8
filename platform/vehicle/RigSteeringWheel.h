#pragma once
// The rig's own on-screen steering wheel: the interface writes its turn, -1 (full left)
// to 1 (full right). It reads 0 once hidden.
#include "platform/engine/GameObject.h"

namespace kl {

class RigSteeringWheel : public Component {
 public:
  float value() const { return value_; }
  void setValue(float value);
  void OnDisable() override { value_ = 0; }

 private:
  float value_ = 0;
};

}  // namespace kl
