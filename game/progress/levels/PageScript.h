#pragma once
// Flips through the direct children of PageParent with left and right arrows that
// hide at the ends.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class LevelSelection;

class PageScript : public Component {
 public:
  void Start() override;

  void SetFirst();
  void LeftArrowButton();
  void RightArrowButton();
  void setObjectActive(const std::vector<Ref<GameObject>>& list, int n);
  void setAllObjectsFalse(const std::vector<Ref<GameObject>>& list);
  void setLeftRightButtons(int number, int min, int max);

  Ref<LevelSelection> LevelSelectionScript;
  Ref<GameObject> leftButton;
  Ref<GameObject> rightButton;
  Ref<GameObject> PageParent;
  std::vector<Ref<GameObject>> Pages;
  int selectedPage = 0;
};

}  // namespace kl
