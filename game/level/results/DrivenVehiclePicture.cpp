/*
 * Maps the manager's vehicle number to a sprite on enable: with three pictures, 3 picks index 2,
 * while 0 or 4 clears the sprite and disables the image.
 */
#include "game/level/results/DrivenVehiclePicture.h"

#include "game/level/GameManager.h"

namespace kl {

void DrivenVehiclePicture::OnEnable() {
  Image* image = picture.get();
  GameManager* m = manager.get();
  if (!image || !m) return;
  const int number = m->vehicleNo;
  const bool known = number >= 1 && number <= static_cast<int>(pictures.size());
  image->setSprite(known ? pictures[static_cast<size_t>(number) - 1] : std::string());
  image->setEnabled(known);
}

}  // namespace kl
