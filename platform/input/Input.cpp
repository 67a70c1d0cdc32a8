/*
 * Static front for the one InputState that Main() returns: queries are passed straight to it and
 * nothing is kept here, so answers change only when that object does. Only the mouse position and
 * the touches are adapted on the way.
 */
#include "platform/input/Input.h"

#include "platform/engine/Log.h"
#include "platform/input/InputState.h"

namespace kl {

float Input::GetAxis(std::string_view name) { return InputState::Main().Axis(name); }
float Input::GetAxisRaw(std::string_view name) { return InputState::Main().AxisRaw(name); }
bool Input::GetKey(std::string_view name) { return InputState::Main().Key(name); }
bool Input::GetKeyDown(std::string_view name) { return InputState::Main().KeyDown(name); }
bool Input::GetKeyUp(std::string_view name) { return InputState::Main().KeyUp(name); }
bool Input::GetAction(std::string_view action) { return InputState::Main().Action(action); }
bool Input::GetActionDown(std::string_view action) { return InputState::Main().ActionDown(action); }
bool Input::anyKey() { return InputState::Main().anyKey(); }
bool Input::anyKeyDown() { return InputState::Main().anyKeyDown(); }
bool Input::GetMouseButton(int button) { return InputState::Main().MouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return InputState::Main().MouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return InputState::Main().MouseButtonUp(button); }

// The 2D position is widened to a Vec3 with z fixed at 0.
Vec3 Input::mousePosition() {
  const Vec2 p = InputState::Main().mousePosition();
  return {p.x, p.y, 0};
}

int Input::touchCount() { return static_cast<int>(InputState::Main().touches().size()); }

// Valid indices run from 0 to touchCount() - 1; with two touches, index 2 logs a warning and
// yields a default Touch. The result is a copy, so it stays usable after the touch list changes.
Touch Input::GetTouch(int index) {
  const auto& touches = InputState::Main().touches();
  if (index < 0 || static_cast<size_t>(index) >= touches.size()) {
    LogWarning("Input.GetTouch: index " + std::to_string(index) + " out of range");
    return {};
  }
  return touches[static_cast<size_t>(index)];
}

Vec3 Input::acceleration() { return InputState::Main().acceleration(); }
std::string Input::inputString() { return InputState::Main().inputString(); }

}  // namespace kl
