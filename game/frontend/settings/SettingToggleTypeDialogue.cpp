/*
 * Fills the toggles from the stored scheme and sound at start and writes both back in SetControls,
 * which also closes the panel. The Select and Sound handlers only write to the log, so a toggled
 * choice changes nothing until SetControls runs. SetToggle runs at every start, whether or not the
 * panel opens.
 */
#include "game/frontend/settings/SettingToggleTypeDialogue.h"

#include "game/frontend/Dialogue.h"
#include "game/frontend/settings/SchemeToggles.h"
#include "game/frontend/settings/SoundSetting.h"
#include "game/keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void SettingToggleTypeDialogue::Start() {
  if (PlayerPrefs::GetString(keys::Controls).empty())
    if (Dialogue* d = PanelDialogue(SettingDialogueObj, "SettingToggleTypeDialogue")) d->ShowDialogue();
  SetToggle();
}

void SettingToggleTypeDialogue::SetToggle() {
  SwitchOnStored({{"Steering", Steering}, {"Tilt", Tilt}, {"Arrow", Arrow}});
  const Ref<Toggle>& shown = SoundSetting::IsOn() ? SoundOn : SoundOff;
  if (Toggle* t = shown.get()) t->setIsOn(true);
}

void SettingToggleTypeDialogue::SetControls() {
  // The first toggle found on decides, in this order; with none on, the stored scheme is kept.
  if (IsOn(Tilt))
    PlayerPrefs::SetString(keys::Controls, "Tilt");
  else if (IsOn(Arrow))
    PlayerPrefs::SetString(keys::Controls, "Arrow");
  else if (IsOn(Steering))
    PlayerPrefs::SetString(keys::Controls, "Steering");
  // With neither sound toggle on, the stored sound and the device stay as they are.
  if (IsOn(SoundOn))
    SoundSetting::Set(true);
  else if (IsOn(SoundOff))
    SoundSetting::Set(false);
  if (Dialogue* d = PanelDialogue(SettingDialogueObj, "SettingToggleTypeDialogue")) d->HideDialogue();
  PlayerPrefs::SetInt(keys::ShowSettingDialogue, 1);
}

void SettingToggleTypeDialogue::SelectSteering() { Log("Steering Selected"); }
void SettingToggleTypeDialogue::SelectArrow() { Log("Arrow Selected"); }
void SettingToggleTypeDialogue::SelectTilt() { Log("Tilt Selected"); }
void SettingToggleTypeDialogue::SelectJoyStick() { Log("Steering Selected"); }
void SettingToggleTypeDialogue::SoundON() { Log("Sound is ON"); }
void SettingToggleTypeDialogue::SoundOFF() { Log("Sound is OFF"); }

}  // namespace kl
