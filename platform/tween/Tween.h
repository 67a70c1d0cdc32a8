#pragma once
// Tweens of interface values, on scaled game time. The default ease is OutQuad.
#include <functional>

#include "platform/tween/Ease.h"

namespace kl {

class FillAmountTween;
class Image;

struct Tween {
  // Moves image's fill amount from its current value to `to` over `seconds` and then
  // calls onComplete. A new fill tween on the same image replaces a running one (the
  // old one's callback is dropped). Null image: logged, nothing happens.
  static FillAmountTween* FillAmount(Image* image, float to, float seconds,
                                     std::function<void()> onComplete = {}, Ease ease = Ease::OutQuad);
  // Stops any fill tween on the image, without its callback.
  static void Kill(Image* image);
};

}  // namespace kl
