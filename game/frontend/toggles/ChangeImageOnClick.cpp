/*
 * Advances selectedImage before drawing, so with three pictures the clicks after picture 0 show 1,
 * 2 and then 0.
 */
#include "game/frontend/toggles/ChangeImageOnClick.h"

namespace kl {

void ChangeImageOnClick::ChangeImage() {
  selectedImage = NextIndex(selectedImage, static_cast<int>(Images.size()));
  ShowPicture(*this, Images, selectedImage);
}

void ChangeImageOnClick::setDefaultImage() {
  selectedImage = 0;
  ShowPicture(*this, Images, selectedImage);
}

}  // namespace kl
