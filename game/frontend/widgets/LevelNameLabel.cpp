/*
 * Reads the stored level afresh on each enable; an unset label is skipped.
 */
#include "game/frontend/widgets/LevelNameLabel.h"

#include <string>

#include "game/keys/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void LevelNameLabel::OnEnable() {
  if (Text* t = label.get()) t->setText("Level " + std::to_string(PlayerPrefs::GetInt(keys::Level)));
}

}  // namespace kl
