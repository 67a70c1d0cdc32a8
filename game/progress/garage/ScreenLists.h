#pragma once
// The small list steps the garage and the level screens share: show one object of a
// list, and the three-rule arrow update of a browsing screen.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

// Deactivates every object of the list; unset entries are skipped.
void SetAllObjectsFalse(const std::vector<Ref<GameObject>>& list);
// SetAllObjectsFalse, then activates list[n]; an index outside the list is logged and
// leaves every object hidden.
void SetObjectActive(const std::vector<Ref<GameObject>>& list, int n);
// Three rules in this order, so with min == max the last one wins: neither end shows
// both; at min the back arrow hides and the forward one shows; at max the forward
// arrow hides and the back one shows.
void SetNavigationButtons(const Ref<GameObject>& back, const Ref<GameObject>& forward, int number,
                          int min, int max);
// The direct children of an object in sibling order (none for an unset object).
std::vector<Ref<GameObject>> ChildrenOf(const Ref<GameObject>& parent);

}  // namespace kl
