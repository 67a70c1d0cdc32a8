/*
 * Keeps delayed calls in one flat list and runs the due ones by method name. A called method may
 * schedule or cancel others, so Cancel only marks entries, and RunDue finds each entry again by
 * its unique order number. Marked entries are erased once the whole batch has run.
 */
#include "platform/engine/InvokeQueue.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace kl {

bool InvokeQueue::Schedule(Component* c, std::string_view method, double now, float delay,
                           float rate, bool repeating) {
  if (!c->HasMethod(method)) {
    LogWarning("Trying to invoke " + c->TypeName() + "." + std::string(method) +
               ", which cannot be called by name");
    return false;
  }
  // Written as a negation so that a NaN rate is refused along with zero and negative ones.
  if (repeating && !(rate > 0)) {
    LogWarning("InvokeRepeating " + c->TypeName() + "." + std::string(method) +
               " needs a positive rate; calling it once");
    repeating = false;
  }
  // A negative delay counts as zero. The growing order number identifies the entry and breaks ties
  // between equal due times.
  pending_.push_back({Ref<Component>(c), std::string(method), now + std::max(0.0f, delay), rate,
                      repeating, ++order_, false});
  return true;
}

void InvokeQueue::Cancel(const Component* c, std::string_view method) {
  Ref<Component> target(const_cast<Component*>(c));
  for (auto& i : pending_)
    if (i.target == target && (method.empty() || i.method == method)) i.cancelled = true;
}

bool InvokeQueue::IsInvoking(const Component* c, std::string_view method) const {
  Ref<Component> target(const_cast<Component*>(c));
  for (const auto& i : pending_)
    if (!i.cancelled && i.target == target && (method.empty() || i.method == method)) return true;
  return false;
}

void InvokeQueue::RunDue(double now) {
  if (pending_.empty()) return;
  std::vector<size_t> due;
  for (size_t i = 0; i < pending_.size(); ++i)
    if (!pending_[i].cancelled && pending_[i].due <= now) due.push_back(i);
  std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
    const auto& x = pending_[a];
    const auto& y = pending_[b];
    return x.due != y.due ? x.due < y.due : x.order < y.order;
  });
  // The batch is fixed here, so a call scheduled with zero delay during the loop is not in it.
  // Entries with order 1 due at 2.0 and order 2 due at 1.5 run as 2, then 1.
  std::vector<unsigned long long> orders;
  for (size_t i : due) orders.push_back(pending_[i].order);
  for (unsigned long long order : orders) {
    // Indices can move as calls schedule more; find by order each time.
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [order](const Pending& p) { return p.order == order; });
    // An earlier call in this batch may have cancelled this one.
    if (it == pending_.end() || it->cancelled) continue;
    Component* c = it->target.get();
    if (!c) {
      it->cancelled = true;
      continue;
    }
    // The name is copied and the entry updated before the call, since the call may grow pending_
    // and leave the iterator dangling. Cancelling itself from inside the method also sticks this
    // way.
    std::string method = it->method;
    if (it->repeating) {
      it->due += it->rate;
      // With due 1.0, rate 0.5 and now 3.2, the next step of 1.5 is already past, so the call
      // moves to 3.7.
      if (it->due <= now) it->due = now + it->rate;  // no burst of catch-up calls
    } else {
      it->cancelled = true;
    }
    c->CallByName(method);
  }
  std::erase_if(pending_, [](const Pending& p) { return p.cancelled || !p.target; });
}

void InvokeQueue::DropMissing() {
  std::erase_if(pending_, [](const Pending& p) { return !p.target; });
}

}  // namespace kl
