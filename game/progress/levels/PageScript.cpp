/*
 * Keeps selectedPage as the one record of the position: each arrow checks its end, moves the
 * number by one, then passes it to the shared list helpers for the pages and the arrows.
 */
#include "game/progress/levels/PageScript.h"

#include "game/progress/garage/ScreenLists.h"

namespace kl {

void PageScript::Start() {
  Pages = ChildrenOf(PageParent);
  SetFirst();
}

// With no pages the upper bound becomes -1, and both arrow handlers then return at once.
void PageScript::SetFirst() {
  selectedPage = 0;
  setObjectActive(Pages, 0);
  setLeftRightButtons(0, 0, static_cast<int>(Pages.size()) - 1);
}

void PageScript::LeftArrowButton() {
  if (selectedPage <= 0) return;
  --selectedPage;
  setObjectActive(Pages, selectedPage);
  setLeftRightButtons(selectedPage, 0, static_cast<int>(Pages.size()) - 1);
}

void PageScript::RightArrowButton() {
  // With 3 pages the last step is from 1 to 2; at 2 the arrow does nothing.
  if (selectedPage >= static_cast<int>(Pages.size()) - 1) return;
  ++selectedPage;
  setObjectActive(Pages, selectedPage);
  setLeftRightButtons(selectedPage, 0, static_cast<int>(Pages.size()) - 1);
}

void PageScript::setObjectActive(const std::vector<Ref<GameObject>>& list, int n) { SetObjectActive(list, n); }

void PageScript::setAllObjectsFalse(const std::vector<Ref<GameObject>>& list) { SetAllObjectsFalse(list); }

void PageScript::setLeftRightButtons(int number, int min, int max) {
  SetNavigationButtons(leftButton, rightButton, number, min, max);
}

}  // namespace kl
