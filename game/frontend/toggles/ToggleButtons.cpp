/*
 * Shows the whole group before hiding the pressed button, which therefore ends up hidden.
 */
#include "game/frontend/toggles/ToggleButtons.h"

namespace kl {

void ToggleButtons::Toggle(GameObject* Button) {
  SetAllActive(Buttons, true);
  if (Button) Button->SetActive(false);
}

}  // namespace kl
