/*
 * Fills in a default name where none is stored, shows the stored name and replaces it with what
 * the player types.
 */
#include "game/frontend/flow/PlayerName.h"

#include "game/frontend/Dialogue.h"
#include "game/keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void PlayerName::Start() {
  // The default only fills a gap: a name the player chose survives every visit.
  if (PlayerPrefs::GetString(keys::PlayerName).empty()) PlayerPrefs::SetString(keys::PlayerName, kDefaultName);
  if (GameObject* panel = PlayerNameDialogue.get()) {
    if (Dialogue* dialogue = panel->GetComponent<Dialogue>()) dialogue->HideDialogue();
  }
  // Read after the default has been stored, so a first visit shows that default.
  if (Text* label = playerNameText.get()) label->setText(PlayerPrefs::GetString(keys::PlayerName));
}

void PlayerName::EnterName() {
  InputField* field = nameInputField.get();
  if (!field) {
    LogError("PlayerName has no input field to read");
    return;
  }
  const std::string typed = field->text();
  // The text is stored as typed; an empty one counts as no name, and the next Start replaces it
  // with the default.
  PlayerPrefs::SetString(keys::PlayerName, typed);
  if (Text* label = playerNameText.get()) label->setText(typed);
}

}  // namespace kl
