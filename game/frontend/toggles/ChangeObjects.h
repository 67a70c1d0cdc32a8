#pragma once
// Shows one object of a set at a time, advancing with each click.
#include "game/frontend/toggles/ObjectArray.h"

namespace kl {

class ChangeObjects : public Component {
 public:
  void ChangeObject();
  void setArrayFalse(const ObjectArray& array) { SetAllActive(array, false); }

  ObjectArray Objects;
  int selectedObject = 0;
};

}  // namespace kl
