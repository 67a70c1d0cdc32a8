/*
 * Keeps no list of running tweens: each one is a component on its image's object and is found
 * there again.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/FillAmountTween.h"
#include "platform/ui/Image.h"

namespace kl {

FillAmountTween* Tween::FillAmount(Image* image, float to, float seconds, std::function<void()> onComplete,
                                   Ease ease) {
  if (!image) {
    LogWarning("Tween.FillAmount: no image");
    return nullptr;
  }
  // Must come before the new tween is added, or Kill would match that one too.
  Kill(image);
  return image->gameObject()->AddComponent<FillAmountTween>(image, to, seconds, ease, std::move(onComplete));
}

void Tween::Kill(Image* image) {
  if (!image) return;
  for (FillAmountTween* t : image->gameObject()->GetComponents<FillAmountTween>())
    if (t->image() == image) t->Kill();
}

}  // namespace kl
