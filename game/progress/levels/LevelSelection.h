#pragma once
// Level selection with the level buttons as the children of one parent, optionally
// one level per page of a PageController. Starting a level writes "Level", loads
// "Game Play" and shows an interstitial of the second ad network.
#include <vector>

#include "game/frontend/Dialogue.h"
#include "game/progress/levels/PageController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class Level;

class LevelSelection : public Component {
 public:
  void Start() override;
  void Update() override;

  void LevelButtonClicked(Level* mlevel);
  // Also the play button's handler.
  void Next();
  void Back();
  void UnlockLevels(const std::vector<Ref<GameObject>>& list, int MaxLevelNo);
  void setArrayDefault(const std::vector<Ref<GameObject>>& list);

  Ref<GameObject> mainMenu;
  Ref<GameObject> vehicleSelection;
  Ref<PageController> pageController;
  Ref<Dialogue> LevelLockDiaogue;
  Ref<GameObject> Loading;
  Ref<GameObject> LevelsParent;
  std::vector<Ref<GameObject>> Levels;

  // Read-only views for the screens and tests built around this one.
  int unlockedLevels() const { return UnlockedLevels; }
  int selectedLevel() const { return SelectedLevel; }

 private:
  void ShowLockedNotice();

  [[maybe_unused]] float animationSpeed = 0.1f;
  int UnlockedLevels = 0;
  int SelectedLevel = 1;
};

}  // namespace kl
