/*
 * Toggles the pictures already made, then makes the stored level's one if its slot is still empty.
 */
#include "game/frontend/widgets/StoredLevelPicture.h"

#include "game/keys/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void StoredLevelPicture::OnEnable() {
  const int number = PlayerPrefs::GetInt(keys::Level);
  // Slot i belongs to level i + 1, so level 3 sits in made_[2].
  for (size_t i = 0; i < made_.size(); ++i)
    if (GameObject* o = made_[i].get()) o->SetActive(static_cast<int>(i) + 1 == number);
  if (number < 1 || number > count || !make) return;
  if (made_.size() < static_cast<size_t>(count)) made_.resize(static_cast<size_t>(count));
  Ref<GameObject>& slot = made_[static_cast<size_t>(number) - 1];
  if (!slot) slot = make(number);
}

}  // namespace kl
