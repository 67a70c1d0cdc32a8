#pragma once
// Pointer callbacks on an element, for behaviours that are not buttons (a steering
// wheel, a drag pad). Entries may be appended at any time; each is called in order.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/PointerEventData.h"

namespace kl {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

class EventTrigger : public Component {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerDown;
    Event<PointerEventData&> callback;
  };

  std::vector<Entry> triggers;

  // Appends an entry with one listener.
  void AddListener(EventTriggerType type, std::function<void(PointerEventData&)> listener);
  bool Handles(EventTriggerType type) const;
  // Runs every entry of that type, while the component is active and enabled.
  void Dispatch(EventTriggerType type, PointerEventData& event);
};

}  // namespace kl
