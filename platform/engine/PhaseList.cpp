/*
 * Keeps the entries sorted by creation order, so inserting and removing both find their place by
 * binary search. Removing only blanks an entry, which keeps the indices of a walk in progress
 * valid; DropHoles does the erasing, and Walk calls it only when no other walk is running.
 */
#include "platform/engine/PhaseList.h"

#include <algorithm>

namespace kl {

size_t PhaseList::LowerBound(unsigned long long order) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), order,
                             [](const Entry& e, unsigned long long o) { return e.order < o; });
  return static_cast<size_t>(it - entries_.begin());
}

void PhaseList::Insert(Component* c, unsigned long long order) {
  // Most insertions are the newest component: append without searching.
  if (entries_.empty() || entries_.back().order < order) {
    entries_.push_back({c, order});
    return;  // nothing moved
  }
  size_t at = LowerBound(order);
  if (at < entries_.size() && entries_[at].order == order) {
    if (!entries_[at].component) --holes_;
    entries_[at].component = c;
    return;
  }
  // With orders 2, 5, 9 and a new 4, 5 and 9 shift up, so version_ tells Walk its index is stale.
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{c, order});
  ++version_;
}

void PhaseList::Remove(unsigned long long order) {
  size_t at = LowerBound(order);
  if (at >= entries_.size() || entries_[at].order != order || !entries_[at].component) return;
  entries_[at].component = nullptr;
  ++holes_;
}

void PhaseList::DropHoles() {
  std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
  holes_ = 0;
}

}  // namespace kl
