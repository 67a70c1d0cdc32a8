#pragma once
// Keeps at most one of its toggles on: turning one on turns the others off (each
// firing its onValueChanged). Unless allowSwitchOff, the one that is on stays on.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace kl {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // Live members, in the order they joined.
  std::vector<Toggle*> toggles() const;

 private:
  friend class Toggle;
  void Add(Toggle* toggle);
  void Remove(Toggle* toggle);
  void NotifyOn(Toggle* on, bool notify);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace kl
