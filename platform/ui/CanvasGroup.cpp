#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace kl {

namespace {

// Visits the enabled groups from the object up, stopping after one that ignores its
// parents; `visit` returns false to stop early.
template <class F>
void ForEachGroup(const GameObject* object, F visit) {
  for (const GameObject* o = object; o; o = o->parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!visit(*g)) return;
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) return;
  }
}

// False as soon as one group in effect turns the flag off.
bool AllGroupsAllow(const GameObject* object, bool (CanvasGroup::*flag)() const) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    allowed = (g.*flag)();
    return allowed;
  });
  return allowed;
}

}  // namespace

void CanvasGroup::setAlpha(float alpha) {
  alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::AlphaOf(const GameObject* object) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  return AllGroupsAllow(object, &CanvasGroup::interactable);
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
  return AllGroupsAllow(object, &CanvasGroup::blocksRaycasts);
}

}  // namespace kl
