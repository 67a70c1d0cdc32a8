#pragma once
// A group of buttons where the pressed one hides and its partners show.
#include "game/frontend/toggles/ObjectArray.h"

namespace kl {

class ToggleButtons : public Component {
 public:
  void Toggle(GameObject* Button);
  void setArrayTrue(const ObjectArray& array) { SetAllActive(array, true); }
  void setArrayFalse(const ObjectArray& array) { SetAllActive(array, false); }

  ObjectArray Buttons;
};

}  // namespace kl
