/*
 * Looks the Dialogue up on each call and reports whether one was there to show.
 */
#include "game/progress/garage/GaragePanels.h"

#include "game/frontend/Dialogue.h"

namespace kl {

bool ShowPanel(const Ref<GameObject>& panel) {
  GameObject* o = panel.get();
  Dialogue* dialogue = o ? o->GetComponent<Dialogue>() : nullptr;
  if (!dialogue) return false;
  dialogue->ShowDialogue();
  return true;
}

}  // namespace kl
