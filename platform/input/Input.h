#pragma once
// Reads of the current frame's input, shaped like the engine API game code expects.
// All of them read InputState::Main(); see InputState.h for the rules (edges, axes).
// Positions are screen pixels, origin top-left, y down.
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/input/Touch.h"

namespace kl {

struct Input {
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  // An action's bound key or pad button ("Camera", "LiftUp"; see Bindings.h).
  static bool GetAction(std::string_view action);
  static bool GetActionDown(std::string_view action);
  static bool anyKey();
  static bool anyKeyDown();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec3 mousePosition();
  static int touchCount();
  // Out of range: logged, and a default touch.
  static Touch GetTouch(int index);
  static Vec3 acceleration();
  static std::string inputString();
};

}  // namespace kl
