/*
 * Keeps the chosen mode in the preferences and, at start, changes the picture of the button that
 * matches it.
 */
#include "game/progress/environment/ModeSelection.h"

#include "game/frontend/toggles/ChangeImageOnClick.h"
#include "game/keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void ModeSelection::Start() {
  // Stored before the read below, so a first run goes on to find the Nature button.
  if (PlayerPrefs::GetString(keys::Mode).empty()) PlayerPrefs::SetString(keys::Mode, "Nature");
  const std::string mode = PlayerPrefs::GetString(keys::Mode);
  GameObject* button = mode == "Snow"     ? SnowButton.get()
                       : mode == "Night"  ? NightButton.get()
                       : mode == "Nature" ? NatureButton.get()
                                          : nullptr;
  // An unknown mode, or a button not set in the scene, changes nothing.
  if (!button) return;
  if (auto* change = button->GetComponent<ChangeImageOnClick>()) change->ChangeImage();
  else LogWarning("ModeSelection: the " + mode + " button has no ChangeImageOnClick");
}

void ModeSelection::Mode(const std::string& mode) { PlayerPrefs::SetString(keys::Mode, mode); }

}  // namespace kl
