#pragma once
// Turns its object about the chosen local axes at a constant rate of game time.
#include "platform/engine/Component.h"

namespace kl {

class RotateObject : public Component {
 public:
  void Update() override;

  float speed = 0;  // degrees per second
  bool x = false;
  bool y = false;
  bool z = false;
};

}  // namespace kl
