/*
 * Hides the whole set before showing the selected object, so two are not left on together.
 */
#include "game/frontend/toggles/ChangeObjects.h"

namespace kl {

void ChangeObjects::ChangeObject() {
  selectedObject = NextIndex(selectedObject, static_cast<int>(Objects.size()));
  SetAllActive(Objects, false);
  // An empty set gives index 0, which has no element to read.
  if (Objects.empty()) return;
  if (GameObject* shown = Objects[static_cast<size_t>(selectedObject)].get()) shown->SetActive(true);
}

}  // namespace kl
