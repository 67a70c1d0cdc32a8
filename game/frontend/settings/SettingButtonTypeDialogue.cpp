/*
 * Opens the scheme panel on a first run and writes the pressed button's scheme name to the
 * preference keys::Controls, with no separate confirm step.
 */
#include "game/frontend/settings/SettingButtonTypeDialogue.h"

#include "game/frontend/Dialogue.h"
#include "game/frontend/settings/SchemeToggles.h"
#include "game/keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void SettingButtonTypeDialogue::Start() {
  // An empty string counts as no scheme chosen, so once a button has been pressed, later starts
  // leave the panel closed.
  if (PlayerPrefs::GetString(keys::Controls).empty())
    if (Dialogue* d = PanelDialogue(SettingDialogueObj, "SettingButtonTypeDialogue")) d->ShowDialogue();
}

void SettingButtonTypeDialogue::SelectSteering() {
  PlayerPrefs::SetString(keys::Controls, "Steering");
  Log("Steering Selected");
}

void SettingButtonTypeDialogue::SelectArrow() {
  PlayerPrefs::SetString(keys::Controls, "Arrow");
  Log("Arrow Selected");
}

void SettingButtonTypeDialogue::SelectTilt() {
  PlayerPrefs::SetString(keys::Controls, "Tilt");
  Log("Tilt Selected");
}

}  // namespace kl
