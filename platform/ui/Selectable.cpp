/*
 * Keeps one highlighted control for the whole program, and combines a control's own flag, its
 * active state and its canvas groups into one answer.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace kl {
namespace {
Ref<Selectable> g_highlighted;
}  // namespace

Selectable* Selectable::Highlighted() { return g_highlighted.get(); }
void Selectable::SetHighlighted(Selectable* selectable) { g_highlighted = selectable; }

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

}  // namespace kl
