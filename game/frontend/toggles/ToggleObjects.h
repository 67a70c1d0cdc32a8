#pragma once
// Exclusive show/hide among a set of objects.
#include "game/frontend/toggles/ObjectArray.h"

namespace kl {

class ToggleObjects : public Component {
 public:
  // Hides the others, shows this one.
  void ToggleOn(GameObject* mObject);
  // Shows the others, hides this one.
  void ToggleOff(GameObject* mObject);
  void setArrayTrue(const ObjectArray& array) { SetAllActive(array, true); }
  void setArrayFalse(const ObjectArray& array) { SetAllActive(array, false); }

  ObjectArray Objects;
};

}  // namespace kl
