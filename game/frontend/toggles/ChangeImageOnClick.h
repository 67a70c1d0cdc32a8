#pragma once
// Cycles the own image through its pictures, one per click.
#include "game/frontend/toggles/ObjectArray.h"

namespace kl {

class ChangeImageOnClick : public Component {
 public:
  void ChangeImage();
  void setDefaultImage();

  PictureArray Images;
  int selectedImage = 0;
};

}  // namespace kl
