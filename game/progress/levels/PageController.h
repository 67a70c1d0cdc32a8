#pragma once
// Flips through the direct children of its own object, one page shown at a time,
// with next and previous buttons that hide at the ends.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class PageController : public Component {
 public:
  void Start() override;

  void nextPage();
  void previousPage();
  void setNavigationButtons(int number, int min, int max);

  Ref<GameObject> NextButton;
  Ref<GameObject> PreviousButton;
  std::vector<Ref<GameObject>> pages;
  int selectedPageIndex = 0;

  int pageCount() const { return numberOfPages; }

 private:
  void SetPageActive(int index, bool active);

  int numberOfPages = 0;
};

}  // namespace kl
