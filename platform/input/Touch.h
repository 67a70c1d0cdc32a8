#pragma once
// One finger on the screen as the game reads it for the current frame.
#include "platform/engine/Math.h"

namespace kl {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;        // small, stable while the finger is down; reused afterwards
  Vec2 position{};         // screen pixels, origin top-left, y down
  Vec2 deltaPosition{};    // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace kl
