/*
 * Opens and closes a panel by switching its two transition objects in opposite directions,
 * skipping one that is not set.
 */
#include "game/frontend/Dialogue.h"

namespace kl {

Dialogue::Dialogue() { Expose<Dialogue>({{"setDefault", &Dialogue::setDefault}}); }

void Dialogue::ShowDialogue() {
  gameObject()->SetActive(true);
  if (GameObject* hide = HideTransition.get()) hide->SetActive(false);
  if (GameObject* show = ShowTransition.get()) show->SetActive(true);
}

void Dialogue::HideDialogue() {
  if (GameObject* hide = HideTransition.get()) hide->SetActive(true);
  if (GameObject* show = ShowTransition.get()) show->SetActive(false);
  // The panel stays active for this delay, since deactivating it now would leave the hide
  // transition no time to show.
  Invoke("setDefault", animationSpeed);
}

void Dialogue::setDefault() { gameObject()->SetActive(false); }

}  // namespace kl
