/*
 * Walks a button list by position, passing over empty entries and, when unlocking, objects without
 * a Level.
 */
#include "game/progress/levels/LevelButtons.h"

#include "game/progress/levels/Level.h"

namespace kl {

void UnlockLevelButtons(const std::vector<Ref<GameObject>>& list, int maxLevelNo) {
  // A maxLevelNo of 3 unlocks indices 0 to 2; zero or less unlocks nothing.
  for (size_t i = 0; i < list.size() && static_cast<int>(i) < maxLevelNo; ++i)
    if (GameObject* button = list[i].get())
      if (Level* level = button->GetComponent<Level>()) level->UnlockLevel();
}

void SetLevelButtonsDefault(const std::vector<Ref<GameObject>>& list) {
  for (const Ref<GameObject>& button : list)
    if (GameObject* b = button.get()) b->transform().setLocalScale({1, 1, 0});
}

}  // namespace kl
