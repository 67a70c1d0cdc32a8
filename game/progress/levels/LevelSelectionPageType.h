#pragma once
// Level selection with the level buttons spread over several page objects; each
// button's click handler passes its own object. Starts the level without an advert.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class LevelSelectionPageType : public Component {
 public:
  void Start() override;

  void LevelButtonClicked(GameObject* button);
  void Next();
  void Back();
  void UnlockLevel();
  void UnlockLevels(const std::vector<Ref<GameObject>>& list, int MaxLevelNo);
  void setArrayDefault(const std::vector<Ref<GameObject>>& list);

  Ref<GameObject> vehicleSelection;
  Ref<GameObject> LevelLockDiaogue;
  Ref<GameObject> Loading;
  std::vector<Ref<GameObject>> Pages;
  std::vector<Ref<GameObject>> Levels;

  int unlockedLevels() const { return UnlockedLevels; }
  int levelCount() const { return totalLevels; }

 private:
  int totalLevels = 0;
  int UnlockedLevels = 0;
  int SelectedLevel = 0;
  [[maybe_unused]] float animationSpeed = 0.1f;
};

}  // namespace kl
