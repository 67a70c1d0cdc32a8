/*
 * Moves bindings and control options between the preferences and the main input state. Each change
 * is saved first and then applied by reading everything back, so the running input follows what is
 * stored.
 */
#include "game/frontend/settings/ControlSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs/PlayerPrefs.h"

namespace kl {

namespace {

// The finite test comes first because clamp would let a NaN through; NaN and infinities take the
// fallback instead.
float Clamped(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

}  // namespace

Bindings ControlSettings::StoredBindings() {
  return Bindings::Load([](const std::string& key) -> std::optional<std::string> {
    // A missing key is reported as no value, which keeps it distinct from one stored as empty
    // text.
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return PlayerPrefs::GetString(key);
  });
}

InputState::ControlOptions ControlSettings::StoredOptions() {
  InputState::ControlOptions o;
  o.steerSensitivity = Clamped(PlayerPrefs::GetFloat("Controls.SteerSensitivity", 1), 0.25f, 3, 1);
  o.deadZone = Clamped(PlayerPrefs::GetFloat("Controls.DeadZone", 0.2f), 0, 0.9f, 0.2f);
  o.togglePedals = PlayerPrefs::GetInt("Controls.TogglePedals", 0) == 1;
  return o;
}

void ControlSettings::Apply() {
  InputState::Main().SetBindings(StoredBindings());
  InputState::Main().SetControlOptions(StoredOptions());
}

void ControlSettings::Rebind(std::string_view action, std::string_view input) {
  const ActionInfo* info = Bindings::Find(action);
  if (!info || input.empty()) return;
  const std::string base = std::string("Bind.") + info->name;
  // A pad button replaces only the pad entry and leaves the action's keys as they were.
  if (input.starts_with("pad ")) {
    PlayerPrefs::SetString(base + ".Pad", input);
  } else {
    // The new key takes the place of both keys, so neither old one still plays it.
    PlayerPrefs::SetString(base, input);
    PlayerPrefs::DeleteKey(base + ".Alt");
  }
  PlayerPrefs::Save();
  Apply();
}

void ControlSettings::ResetToDefaults() {
  for (const ActionInfo& a : Bindings::Actions()) {
    const std::string base = std::string("Bind.") + a.name;
    for (const std::string& key : {base, base + ".Alt", base + ".Pad"}) PlayerPrefs::DeleteKey(key);
  }
  PlayerPrefs::Save();
  Apply();
}

// Values are saved as given and limited on the way back: a dead zone of 1.5 is stored as 1.5 but
// applied as 0.9.
void ControlSettings::SetOptions(const InputState::ControlOptions& options) {
  PlayerPrefs::SetFloat("Controls.SteerSensitivity", options.steerSensitivity);
  PlayerPrefs::SetFloat("Controls.DeadZone", options.deadZone);
  PlayerPrefs::SetInt("Controls.TogglePedals", options.togglePedals ? 1 : 0);
  PlayerPrefs::Save();
  Apply();
}

}  // namespace kl
