#pragma once
// One pointer event as handlers see it. Positions are screen pixels, origin top-left,
// y down (the same space as RectTransform::ScreenRect).
#include "platform/engine/Math.h"

namespace kl {

struct PointerEventData {
  // The mouse is kMouse; touches count up from 0 in the order fingers went down.
  static constexpr int kMouse = -1;

  int pointerId = kMouse;
  Vec2 position{};
  Vec2 delta{};          // movement since the previous event of this pointer
  Vec2 pressPosition{};  // where the pointer went down
  bool dragging = false;
  bool used = false;

  // A handler marks the event as dealt with; later handlers may read it.
  void Use() { used = true; }
};

}  // namespace kl
