/*
 * Pointer clicks, submits and scripted clicks all go through Click, so the one interactable check
 * covers them.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace kl {

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

std::string Button::Label() const {
  const Text* label = gameObject()->GetComponentInChildren<Text>(true);
  return label ? label->text() : std::string();
}

void Button::OnPointerClick(PointerEventData& event) {
  // A refused click leaves the event unused.
  if (Click()) event.Use();
}

}  // namespace kl
