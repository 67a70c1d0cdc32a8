#pragma once
// The stored key bindings and control options, and handing them to the input state.
//   Bind.<Action>, Bind.<Action>.Alt, Bind.<Action>.Pad   see platform/input/Bindings.h
//   Controls.SteerSensitivity   0.25..3, times the keyboard steering's rate (1)
//   Controls.DeadZone           0..0.9, pad stick travel ignored (0.2)
//   Controls.TogglePedals       1: a press latches the pedal, 0: hold it (0)
#include <string>
#include <string_view>

#include "platform/input/Bindings.h"
#include "platform/input/InputState.h"

namespace kl {

class ControlSettings {
 public:
  static Bindings StoredBindings();
  static InputState::ControlOptions StoredOptions();
  // Reads both from the preferences into InputState::Main(); at start and after a change.
  static void Apply();
  // Stores one action's key (or pad button, when `input` starts with "pad ") in place of
  // its current one and applies it.
  static void Rebind(std::string_view action, std::string_view input);
  // Forgets every stored binding.
  static void ResetToDefaults();
  static void SetOptions(const InputState::ControlOptions& options);
};

}  // namespace kl
