/*
 * Start collects the child objects as pages, shows the first and wires both buttons. Each click
 * then hides the current page, moves selectedPageIndex by one, shows the new page and updates the
 * buttons. LevelSelection reads that index to work out the level to start.
 */
#include "game/progress/levels/PageController.h"

#include <string>

#include "game/progress/garage/ScreenLists.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"

namespace kl {
namespace {
// The listener holds a Ref and tests it on each click instead of keeping a bare pointer to the
// pager. An unset object or one without a Button is left unwired.
template <class F>
void OnClick(const Ref<GameObject>& object, Ref<PageController> self, F handler) {
  GameObject* o = object.get();
  Button* button = o ? o->GetComponent<Button>() : nullptr;
  if (!button) return;
  button->onClick.AddListener([self, handler] {
    if (PageController* pager = self.get()) (pager->*handler)();
  });
}
}  // namespace

void PageController::Start() {
  numberOfPages = static_cast<int>(gameObject()->childCount());
  // With no children the index stays as it is and no page is touched, though the buttons are still
  // wired.
  if (numberOfPages > 0) {
    pages = ChildrenOf(gameObject());
    SetAllObjectsFalse(pages);
    SetPageActive(0, true);
    selectedPageIndex = 0;
    if (GameObject* previous = PreviousButton.get()) previous->SetActive(false);
  }
  OnClick(NextButton, this, &PageController::nextPage);
  OnClick(PreviousButton, this, &PageController::previousPage);
}

void PageController::nextPage() {
  // With 3 pages, index 2 is the last and the click does nothing; with none, 0 >= -1 stops it too.
  if (selectedPageIndex >= numberOfPages - 1) return;
  // Must come before the index moves, or the old page would stay visible.
  SetPageActive(selectedPageIndex, false);
  ++selectedPageIndex;
  SetPageActive(selectedPageIndex, true);
  setNavigationButtons(selectedPageIndex, 0, numberOfPages - 1);
}

void PageController::previousPage() {
  if (selectedPageIndex < 1) return;
  SetPageActive(selectedPageIndex, false);
  --selectedPageIndex;
  SetPageActive(selectedPageIndex, true);
  setNavigationButtons(selectedPageIndex, 0, numberOfPages - 1);
}

void PageController::setNavigationButtons(int number, int min, int max) {
  SetNavigationButtons(PreviousButton, NextButton, number, min, max);
}

void PageController::SetPageActive(int index, bool active) {
  // Tested against the list itself, since pages and selectedPageIndex are public and can be
  // changed from outside.
  if (index < 0 || static_cast<size_t>(index) >= pages.size()) {
    LogError("PageController has no page " + std::to_string(index));
    return;
  }
  if (GameObject* page = pages[static_cast<size_t>(index)].get()) page->SetActive(active);
}

}  // namespace kl
