#pragma once
// Moves an image's fill amount to a target over scaled time, then calls back once.
// It lives on the image's object, so it runs while that object is active and pauses
// while it is inactive or the time scale is 0. It starts at the next frame's Update.
//
// If the image (or its object) is destroyed before the end, the tween ends quietly:
// onComplete is NOT called, so no callback reaches a screen that is gone.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"

namespace kl {

class Image;

class FillAmountTween : public Component {
 public:
  FillAmountTween(Image* image, float to, float seconds, Ease ease, std::function<void()> onComplete);

  void Update() override;
  // Stops where it is, without the callback.
  void Kill();
  bool finished() const { return finished_; }
  Image* image() const;

 private:
  void End();

  Ref<Image> image_;
  float from_;
  float to_;
  float seconds_;
  Ease ease_;
  float elapsed_ = 0;
  bool finished_ = false;
  std::function<void()> onComplete_;
};

}  // namespace kl
