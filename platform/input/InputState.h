#pragma once
// What the player is pressing, as of the current frame, and what arrived since.
//
// Raw events (keys, mouse buttons, touches, typed text) may come in at any time
// between frames, from the SDL translator or from automation; they queue until
// BeginFrame, which the engine's input hook calls once per frame before anything
// reads input. BeginFrame clears the previous frame's edges ("went down / up this
// frame"), applies the queued events in order and advances the smoothed axes.
// A release that arrives in the same batch as its press is held over to the next
// frame (with anything later for that same key, button or finger), so a tap shorter
// than a frame is still seen as held for one frame.
//
// Actions ("Accelerate", "Camera", ...) are read by where a key sits on the keyboard
// or which pad button it is, through the Bindings (see Bindings.h).
//
// Axes ("Horizontal", "Vertical", -1..1):
//   keyboard   the bound keys of Right/WalkRight against Left/WalkLeft, and of
//              Accelerate/WalkForward against Brake/WalkBack (arrows and WASD by default).
//              With toggled pedals a press of Accelerate or Brake latches it until the
//              next press of either. GetAxis moves towards the keys'
//              value at 3 units a second and back to 0 at 3 a second, jumping to 0
//              first when reversed (a keyboard axis with sensitivity 3, gravity 3,
//              snap); GetAxisRaw is the keys' value itself (-1, 0 or 1).
//   analog     named sources (a game controller's stick, an on-screen control) set
//              a value per axis; the largest magnitude of keyboard and sources wins.
//   override   SetAxisOverride replaces everything above, for both reads, until cleared.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/Bindings.h"
#include "platform/input/Touch.h"

namespace kl {

class InputState {
 public:
  // The state the engine's input hook feeds and kl::Input reads.
  static InputState& Main();

  // Forgets everything: keys, touches, queued events, axes, overrides.
  void Reset();
  void BeginFrame(float unscaledDeltaTime);

  // Key names are lower case ("left", "a", "return", "f3"); see InputSdl for the list.
  // `position` is where the key sits (its scancode's name) or a pad button ("pad a");
  // empty means the same as the name, as when a script presses a key.
  void PressKey(std::string_view name, std::string_view position = {});
  void ReleaseKey(std::string_view name, std::string_view position = {});
  bool Key(std::string_view name) const;
  bool KeyDown(std::string_view name) const;
  // The interface acted on this press (moved its selection, pressed a button): the
  // rest of the frame no longer sees it go down, so one press does one thing.
  void UseKeyDown(std::string_view name);
  bool KeyUp(std::string_view name) const;
  bool anyKey() const { return !held_.empty() || !positions_.empty(); }

  // Whether an action's key or button is held / went down this frame.
  bool Action(std::string_view action) const;
  bool ActionDown(std::string_view action) const;
  // Key positions and pad buttons that went down this frame (for rebinding).
  const std::set<std::string, std::less<>>& positionsDown() const { return positionsDown_; }
  void SetBindings(Bindings bindings) { bindings_ = std::move(bindings); }
  const Bindings& bindings() const { return bindings_; }

  struct ControlOptions {
    float steerSensitivity = 1;  // times the keyboard steering's rate
    bool togglePedals = false;
    float deadZone = 0.2f;  // stick and trigger travel ignored around rest, 0..0.9
  };
  void SetControlOptions(ControlOptions options) { options_ = options; }
  const ControlOptions& controlOptions() const { return options_; }
  bool anyKeyDown() const { return !down_.empty(); }

  // Mouse buttons: 0 left, 1 right, 2 middle.
  void PressMouseButton(int button);
  void ReleaseMouseButton(int button);
  void SetMousePosition(Vec2 position);
  bool MouseButton(int button) const;
  bool MouseButtonDown(int button) const;
  bool MouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mouse_; }

  void TouchDown(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchUp(int fingerId, Vec2 position);
  void TouchCancel(int fingerId);
  const std::vector<Touch>& touches() const { return touches_; }

  // Text typed since the last frame (UTF-8), for text fields.
  void TypeText(std::string_view text);
  const std::string& inputString() const { return typed_; }

  void SetAnalogAxis(std::string_view source, std::string_view axis, float value);
  void ClearAnalogSource(std::string_view source);
  void SetAxisOverride(std::string_view axis, float value);
  void ClearAxisOverride(std::string_view axis);
  void ClearAxisOverrides() { overrides_.clear(); }
  // False (and one log line per name) for a name nothing feeds.
  bool HasAxis(std::string_view axis) const;
  float Axis(std::string_view axis) const;
  float AxisRaw(std::string_view axis) const;

  // Device tilt in units of g, y up the screen, z out of it: a phone lying face up
  // reads (0, 0, -1).
  void SetAcceleration(Vec3 g) { acceleration_ = g; }
  Vec3 acceleration() const { return acceleration_; }

 private:
  enum class Kind { KeyDown, KeyUp, MouseDown, MouseUp, TouchDown, TouchMove, TouchUp, TouchCancel, Text };
  struct Pending {
    Kind kind;
    std::string name;  // key or typed text
    int id = 0;        // mouse button or finger
    Vec2 position{};
    std::string where{};  // a key's position or pad button
  };

  void Queue(Pending event);
  // False when the event must wait for the next frame.
  bool Apply(const Pending& event, std::set<std::string>& pressedNow, std::set<int>& mouseNow,
             std::set<int>& touchedNow);
  Touch* FindTouch(int fingerId);
  float KeyboardRaw(std::string_view axis) const;
  bool Pedal(std::string_view action) const;
  float AnalogValue(std::string_view axis) const;

  std::vector<Pending> pending_;
  std::set<std::string, std::less<>> held_, down_, up_;
  std::set<std::string, std::less<>> positions_, positionsDown_;
  Bindings bindings_ = Bindings::Defaults();
  ControlOptions options_;
  bool latchedAccelerate_ = false, latchedBrake_ = false;
  std::set<int> mouseHeld_, mouseDown_, mouseUp_;
  Vec2 mouse_{};
  std::vector<Touch> touches_;
  std::string typed_;
  std::map<std::string, float, std::less<>> smoothed_;
  std::map<std::string, std::map<std::string, float, std::less<>>, std::less<>> analog_;  // source -> axis
  std::map<std::string, float, std::less<>> overrides_;
  mutable std::set<std::string, std::less<>> reportedUnknown_;
  Vec3 acceleration_{0, 0, -1};
};

}  // namespace kl
