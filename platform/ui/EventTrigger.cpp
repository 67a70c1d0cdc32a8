/*
 * Keeps a list of typed entries: AddListener appends to it, Handles searches it and Dispatch runs
 * the matching ones in order.
 */
#include "platform/ui/EventTrigger.h"

namespace kl {

void EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> listener) {
  Entry entry;
  entry.eventID = type;
  entry.callback.AddListener(std::move(listener));
  triggers.push_back(std::move(entry));
}

bool EventTrigger::Handles(EventTriggerType type) const {
  for (const Entry& e : triggers)
    if (e.eventID == type) return true;
  return false;
}

void EventTrigger::Dispatch(EventTriggerType type, PointerEventData& event) {
  if (!isActiveAndEnabled()) return;
  // By index: a callback may append entries, which reallocates the list.
  for (size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i].eventID != type) continue;
    // Copied, since the stored entry may move while its callback runs. Matching entries appended
    // meanwhile are reached in this same pass.
    Event<PointerEventData&> callback = triggers[i].callback;
    callback.Invoke(event);
  }
}

}  // namespace kl
