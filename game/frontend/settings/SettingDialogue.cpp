/*
 * Loads the stored scheme, sound and quality into the panel's controls and writes the player's
 * changes back. Sound and quality take effect at each press, while the scheme toggles are read
 * when HIdeDialogue calls SetControls. That stores the scheme name and passes the matching number
 * to SteeringFlags.
 */
#include "game/frontend/settings/SettingDialogue.h"

#include "game/frontend/settings/QualitySwitch.h"
#include "game/frontend/settings/SchemeToggles.h"
#include "game/frontend/settings/SoundSetting.h"
#include "game/keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/SteeringFlags.h"

namespace kl {
namespace {

QualityLevel LevelFor(bool qualityOn) { return qualityOn ? QualityLevel::High : QualityLevel::Low; }

void Show(const Ref<OnOffButton>& button, bool on) {
  if (OnOffButton* b = button.get()) on ? b->On() : b->Off();
}

}  // namespace

void SettingDialogue::Start() {
  // Either a stored scheme or the mark set by SetControls is enough to keep the panel closed.
  if (PlayerPrefs::GetString(keys::Controls).empty() && PlayerPrefs::GetInt(keys::ShowSettingDialogue) == 0)
    ShowDialogue();
  SetSettingDialogue();
  // A choice the player stored holds from the next start on; a first run keeps the
  // game's own defaults.
  if (PlayerPrefs::HasKey(keys::Sound)) SoundSetting::Apply(SoundSetting::IsOn());
  if (PlayerPrefs::HasKey(keys::Quality)) QualitySwitch::SetQualityLevel(LevelFor(PlayerPrefs::GetInt(keys::Quality) != 0));
}

void SettingDialogue::SetSettingDialogue() {
  SwitchOnStored({{"Steering", Steering}, {"Tilt", Tilt}, {"Buttons", Buttons}});
  Show(soundButton, SoundSetting::IsOn());
  Show(qualityButton, PlayerPrefs::GetInt(keys::Quality) != 0);
}

// The first toggle found on wins, in the order Tilt, Buttons, Steering. With none on, the stored
// scheme stays as it was, but the panel still counts as answered.
void SettingDialogue::SetControls() {
  if (IsOn(Tilt))
    SelectTilt();
  else if (IsOn(Buttons))
    SelectButtons();
  else if (IsOn(Steering))
    SelectSteering();
  PlayerPrefs::SetInt(keys::ShowSettingDialogue, 1);
}

// Both steering flags follow the scheme at once, so no earlier choice keeps steering.
void SettingDialogue::SelectTilt() {
  PlayerPrefs::SetString(keys::Controls, "Tilt");
  SteeringFlags::ChangeController(1);
}

void SettingDialogue::SelectButtons() {
  PlayerPrefs::SetString(keys::Controls, "Buttons");
  SteeringFlags::ChangeController(0);
}

void SettingDialogue::SelectSteering() {
  PlayerPrefs::SetString(keys::Controls, "Steering");
  SteeringFlags::ChangeController(2);
}

void SettingDialogue::SoundOnOff() {
  // Flips the stored value, not the button's own state, so it works without a button too.
  const bool on = !SoundSetting::IsOn();
  Show(soundButton, on);
  SoundSetting::Set(on);
}

void SettingDialogue::QualityOnOff() {
  const bool on = PlayerPrefs::GetInt(keys::Quality) == 0;
  Show(qualityButton, on);
  // A stored 0 becomes 1 and selects High; the next press stores 0 and selects Low.
  PlayerPrefs::SetInt(keys::Quality, on ? 1 : 0);
  QualitySwitch::SetQualityLevel(LevelFor(on));
}

void SettingDialogue::ShowDialogue() {
  if (Dialogue* d = dialogue.get())
    d->ShowDialogue();
  else
    LogError("SettingDialogue has no panel to open");
}

void SettingDialogue::HIdeDialogue() {
  // Stores before hiding, so the choice is kept even when there is no panel to hide.
  SetControls();
  if (Dialogue* d = dialogue.get()) d->HideDialogue();
}

}  // namespace kl
