/*
 * Shows the stored bindings and options and changes them one press or click at a time. Listen
 * marks an action and a device; Update then waits for a fitting press, binds it through
 * ControlSettings and stops listening. The option buttons read the stored set, alter one value and
 * write the set back. Each change ends in Refresh, which reads the preferences again, so the
 * labels show what was stored.
 */
#include "game/frontend/settings/ControlsPage.h"

#include <cctype>
#include <cmath>
#include <iterator>

#include "game/frontend/settings/ControlSettings.h"
#include "platform/input/InputState.h"

namespace kl {

namespace {

constexpr float kSensitivities[] = {0.5f, 0.75f, 1.0f, 1.5f, 2.0f};
constexpr float kDeadZones[] = {0.1f, 0.2f, 0.3f, 0.4f};

// Gives the first step above the current value, or the first step of all once none is larger: a
// sensitivity of 0.6 goes to 0.75, and 2 wraps to 0.5. The margin keeps a rounding error from
// repeating a step, so 0.1999 counts as 0.2 and goes on to 0.3. The steps must be in rising order.
template <size_t N>
float Next(const float (&steps)[N], float current) {
  for (size_t i = 0; i < N; ++i)
    if (current < steps[i] - 1e-3f) return steps[i];
  return steps[0];
}

std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + " %"; }

}  // namespace

std::string InputLabel(const std::string& input) {
  if (input.empty()) return "-";
  // These names need their own labels, since capitalising words would turn "pad dpup" into "Pad
  // Dpup".
  static const std::pair<const char*, const char*> kPad[] = {
      {"pad righttrigger", "Pad RT"}, {"pad lefttrigger", "Pad LT"},     {"pad rightshoulder", "Pad RB"},
      {"pad leftshoulder", "Pad LB"}, {"pad dpup", "Pad D-up"},         {"pad dpdown", "Pad D-down"},
      {"pad dpleft", "Pad D-left"},   {"pad dpright", "Pad D-right"},   {"pad leftstick", "Pad LS"},
      {"pad rightstick", "Pad RS"},
  };
  for (auto [name, shown] : kPad)
    if (input == name) return shown;
  std::string out = input;
  // Capitalise each word: "left shift" -> "Left Shift", "pad a" -> "Pad A".
  bool start = true;
  for (char& c : out) {
    if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    start = c == ' ';
  }
  return out;
}

void ControlsPage::OnEnable() {
  // Drops a wait left over from the last time the page was open, so a press now cannot bind that
  // action.
  listening_.clear();
  Refresh();
}

void ControlsPage::Listen(const std::string& action, bool pad) {
  listening_ = action;
  listeningPad_ = pad;
  Refresh();
}

void ControlsPage::Update() {
  if (listening_.empty()) return;
  InputState& input = InputState::Main();
  for (const std::string& pressed : input.positionsDown()) {
    if (pressed == "escape" && !listeningPad_) {  // a way out of listening without binding
      input.UseKeyDown("escape");
      listening_.clear();
      Refresh();
      return;
    }
    // Input from the other device is passed over, and the page goes on listening.
    if (pressed.starts_with("pad ") != listeningPad_) continue;
    ControlSettings::Rebind(listening_, pressed);
    // The press that bound the key must not also act on the page (Return, pad A).
    input.UseKeyDown(pressed);
    input.UseKeyDown("return");
    // Cleared before the redraw, so the row shows its new binding and not the prompt.
    listening_.clear();
    Refresh();
    return;
  }
}

void ControlsPage::ResetToDefaults() {
  ControlSettings::ResetToDefaults();
  listening_.clear();
  Refresh();
}

void ControlsPage::CycleSensitivity() {
  // Starts from the full stored set because SetOptions writes all three values.
  auto o = ControlSettings::StoredOptions();
  o.steerSensitivity = Next(kSensitivities, o.steerSensitivity);
  ControlSettings::SetOptions(o);
  Refresh();
}

void ControlsPage::CycleDeadZone() {
  auto o = ControlSettings::StoredOptions();
  o.deadZone = Next(kDeadZones, o.deadZone);
  ControlSettings::SetOptions(o);
  Refresh();
}

void ControlsPage::TogglePedals() {
  auto o = ControlSettings::StoredOptions();
  o.togglePedals = !o.togglePedals;
  ControlSettings::SetOptions(o);
  Refresh();
}

void ControlsPage::Refresh() {
  const Bindings bindings = ControlSettings::StoredBindings();
  for (Row& row : rows) {
    const Binding& b = bindings.Of(row.action);
    std::string keys = InputLabel(b.key);
    if (!b.alt.empty()) keys += " / " + InputLabel(b.alt);
    // Only the awaited column shows a prompt; the row's other column keeps its binding.
    const bool waiting = row.action == listening_;
    if (Text* t = row.key.get()) t->setText(waiting && !listeningPad_ ? "Press a key" : keys);
    if (Text* t = row.pad.get()) t->setText(waiting && listeningPad_ ? "Press a button" : InputLabel(b.pad));
  }
  if (Text* t = conflicts.get()) {
    std::string line;
    for (const auto& c : bindings.Conflicts()) {
      if (!line.empty()) line += "; ";
      line += InputLabel(c.input) + ": " + Bindings::Find(c.first)->label + " and " + Bindings::Find(c.second)->label;
    }
    t->setText(line.empty() ? "No two actions share a key." : "Shared: " + line);
  }
  const auto o = ControlSettings::StoredOptions();
  if (Text* t = sensitivity.get()) t->setText("Steering " + Percent(o.steerSensitivity));
  if (Text* t = deadZone.get()) t->setText("Dead zone " + Percent(o.deadZone));
  if (Text* t = pedals.get()) t->setText(o.togglePedals ? "Pedals: toggle" : "Pedals: hold");
  if (Text* t = hint.get())
    t->setText(listening_.empty() ? "Click a key or button to change it." : "Escape keeps the old one.");
}

}  // namespace kl
