/*
 * Sets the whole group one way first and the given object the other way last; a null object leaves
 * the group uniform.
 */
#include "game/frontend/toggles/ToggleObjects.h"

namespace kl {

void ToggleObjects::ToggleOn(GameObject* mObject) {
  SetAllActive(Objects, false);
  if (mObject) mObject->SetActive(true);
}

void ToggleObjects::ToggleOff(GameObject* mObject) {
  SetAllActive(Objects, true);
  if (mObject) mObject->SetActive(false);
}

}  // namespace kl
