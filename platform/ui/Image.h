#pragma once
// A picture (sprite by name) or, with no sprite, a plain coloured rectangle. In a fill
// mode only part of it is drawn: fillAmount 0..1 of its width, height or a sweep.
#include <string>

#include "platform/ui/Graphic.h"

namespace kl {

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  Image() : Graphic(true) {}
  explicit Image(std::string sprite) : Graphic(true), sprite_(std::move(sprite)) {}

  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string sprite) { sprite_ = std::move(sprite); }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { fillMethod_ = method; }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);
  // Horizontal: fill grows from the left (false) or the right (true); Vertical: from
  // the bottom (false) or the top (true); Radial360: clockwise (false) or not (true).
  bool fillFromEnd() const { return fillFromEnd_; }
  void setFillFromEnd(bool fromEnd) { fillFromEnd_ = fromEnd; }

 private:
  std::string sprite_;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1;
  bool fillFromEnd_ = false;
};

}  // namespace kl
