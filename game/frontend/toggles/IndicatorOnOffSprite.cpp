/*
 * Blinks by running two repeating calls of the same period, the second started half a period
 * later. Both are found by the names the constructor registers, so renaming one means changing its
 * string in both places.
 */
#include "game/frontend/toggles/IndicatorOnOffSprite.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace kl {

IndicatorOnOffSprite::IndicatorOnOffSprite() {
  Expose<IndicatorOnOffSprite>(
      {{"ShowImage", &IndicatorOnOffSprite::ShowImage}, {"HideImage", &IndicatorOnOffSprite::HideImage}});
}

void IndicatorOnOffSprite::IndicatorOn() {
  InvokeRepeating("ShowImage", 0, time);
  // With time at 1, the image shows at 0, 1 and 2 seconds and hides at 0.5 and 1.5.
  InvokeRepeating("HideImage", time * 0.5f, time);
}

// The image keeps whatever the last call gave it.
void IndicatorOnOffSprite::IndicatorOff() { CancelInvoke(); }

void IndicatorOnOffSprite::ShowImage() {
  if (Image* image = GetComponent<Image>()) image->setEnabled(true);
}

void IndicatorOnOffSprite::HideImage() {
  if (Image* image = GetComponent<Image>()) image->setEnabled(false);
}

}  // namespace kl
