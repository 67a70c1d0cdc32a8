#pragma once
// The keyboard and gamepad keys of a vehicle's specials (the bus's camera, the fork),
// read each frame by the poll its builder gives.
#include <functional>

#include "platform/engine/Component.h"

namespace kl {

class SpecialKeys : public Component {
 public:
  std::function<void()> poll;

  void Update() override {
    if (poll) poll();
  }
};

}  // namespace kl
