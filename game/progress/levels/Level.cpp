#include "game/progress/levels/Level.h"

#include "game/progress/levels/LevelSelection.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void Level::Awake() {
  levelButton = GetComponent<Button>();
  if (Button* button = levelButton.get())
    button->onClick.AddListener([self = Ref<Level>(this)] {
      if (Level* level = self.get()) level->ButtonClicked();
    });
  if (Text* label = LevelNoText.get()) label->setText(std::to_string(LevelNo));
  LevelName = gameObject()->name();
  // A button on a page not shown yet wakes after the screen unlocked it: keep that.
  if (GameObject* lock = LockImage.get()) lock->SetActive(Locked);
}

void Level::ButtonClicked() {
  // The paged design wires its own handler on the button and leaves this unset.
  if (LevelSelection* screen = levelSelection.get()) screen->LevelButtonClicked(this);
}

void Level::UnlockLevel() {
  PlayerPrefs::SetInt(LevelName, 1);
  if (GameObject* lock = LockImage.get()) lock->SetActive(false);
  Locked = false;
}

void Level::LockLevel() {
  PlayerPrefs::SetInt(LevelName, 0);
  if (GameObject* lock = LockImage.get()) lock->SetActive(true);
  Locked = true;
}

}  // namespace kl
