#include "platform/tween/FillAmountTween.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

namespace kl {

Image* FillAmountTween::image() const { return image_.get(); }

FillAmountTween::FillAmountTween(Image* image, float to, float seconds, Ease ease,
                                 std::function<void()> onComplete)
    : image_(image),
      from_(image ? image->fillAmount() : 0),
      to_(std::clamp(to, 0.0f, 1.0f)),
      seconds_(std::max(0.0f, seconds)),
      ease_(ease),
      onComplete_(std::move(onComplete)) {}

void FillAmountTween::Update() {
  if (finished_) return;
  Image* image = image_.get();
  if (!image) {
    Kill();  // the image went without its object: drop quietly
    return;
  }
  elapsed_ += Time::deltaTime();
  const float t = seconds_ > 0 ? std::min(1.0f, elapsed_ / seconds_) : 1.0f;
  // The last step lands on the target itself, not on from + (to - from) * 1.
  image->setFillAmount(t >= 1 ? to_ : from_ + (to_ - from_) * Evaluate(ease_, t));
  if (t >= 1) End();
}

void FillAmountTween::Kill() {
  if (finished_) return;
  finished_ = true;
  onComplete_ = nullptr;
  Destroy(this);
}

void FillAmountTween::End() {
  finished_ = true;
  // Taken out first: the callback may start the next tween on this same image.
  std::function<void()> done = std::move(onComplete_);
  onComplete_ = nullptr;
  Destroy(this);
  if (done) done();
}

}  // namespace kl
