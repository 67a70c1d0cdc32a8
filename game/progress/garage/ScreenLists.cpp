/*
 * Shows one object of a list by hiding them all first, and sets a pair of arrows from a position
 * and its bounds. The calls that take a single reference and a flag go to another overload, not to
 * the list version defined here.
 */
#include "game/progress/garage/ScreenLists.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/ObjectSwitch.h"

namespace kl {
void SetAllObjectsFalse(const std::vector<Ref<GameObject>>& list) {
  for (const Ref<GameObject>& o : list) SetObjectActive(o, false);
}

void SetObjectActive(const std::vector<Ref<GameObject>>& list, int n) {
  SetAllObjectsFalse(list);
  if (n < 0 || static_cast<size_t>(n) >= list.size()) {
    LogError("No object " + std::to_string(n) + " in a list of " + std::to_string(list.size()));
    return;
  }
  SetObjectActive(list[static_cast<size_t>(n)], true);
}

void SetNavigationButtons(const Ref<GameObject>& back, const Ref<GameObject>& forward, int number,
                          int min, int max) {
  // For a range of 0 to 4, number 2 shows both arrows, 0 hides back and 4 hides forward.
  if (number != min && number != max) {
    SetObjectActive(back, true);
    SetObjectActive(forward, true);
  }
  if (number == min) {
    SetObjectActive(back, false);
    SetObjectActive(forward, true);
  }
  if (number == max) {
    SetObjectActive(forward, false);
    SetObjectActive(back, true);
  }
}

std::vector<Ref<GameObject>> ChildrenOf(const Ref<GameObject>& parent) {
  std::vector<Ref<GameObject>> out;
  if (GameObject* p = parent.get())
    for (GameObject* child : p->children()) out.emplace_back(child);
  return out;
}

}  // namespace kl
