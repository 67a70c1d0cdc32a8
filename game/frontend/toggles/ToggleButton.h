#pragma once
// Steps the own image through a list of pictures, one per click.
#include "game/frontend/toggles/ObjectArray.h"

namespace kl {

class ToggleButton : public Component {
 public:
  void ToggleImage();
  void setArrayTrue(const ObjectArray& array) { SetAllActive(array, true); }
  void setArrayFalse(const ObjectArray& array) { SetAllActive(array, false); }

  PictureArray toggleImages;

 private:
  int ToggleCount = 0;
};

}  // namespace kl
