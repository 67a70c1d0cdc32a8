/*
 * Maps pointer positions and arrow keys to a value in a range, and that value back to the anchors
 * of the fill and handle. Pointer input becomes a fraction in FollowPointer, and every value
 * change passes through Set, which clamps, stores, redraws and then notifies. Direction decides
 * the axis and which end counts as zero.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace kl {

namespace {

bool Reversed(Slider::Direction d) {
  return d == Slider::Direction::RightToLeft || d == Slider::Direction::BottomToTop;
}

bool Vertical(Slider::Direction d) {
  return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}

// The screen direction (y down) in which the value grows.
Vec2 GrowthDirection(Slider::Direction d) {
  switch (d) {
    case Slider::Direction::LeftToRight: return {1, 0};
    case Slider::Direction::RightToLeft: return {-1, 0};
    case Slider::Direction::TopToBottom: return {0, 1};
    case Slider::Direction::BottomToTop: return {0, -1};
  }
  return {1, 0};
}

}  // namespace

void Slider::setValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::setMinValue(float min) {
  min_ = min;
  Set(value_, true);
}

void Slider::setMaxValue(float max) {
  max_ = max;
  Set(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::OnPointerDown(PointerEventData& event, const Rect& rect) {
  if (!IsInteractable()) return;
  FollowPointer(event.position, rect);
  event.Use();
}

void Slider::OnDrag(PointerEventData& event, const Rect& rect) {
  if (!IsInteractable()) return;
  FollowPointer(event.position, rect);
  event.Use();
}

bool Slider::OnMove(Vec2 direction) {
  const Vec2 grow = GrowthDirection(direction_);
  // The dot product is positive towards growth, negative against it and zero across it, so a
  // horizontal slider leaves up and down keys to the selection.
  const float along = direction.x * grow.x + direction.y * grow.y;
  if (along == 0) return false;
  const float step = wholeNumbers_ ? 1.0f : (max_ - min_) * 0.1f;
  setValue(value_ + (along > 0 ? step : -step));
  // The key counts as used even at the end of the range, where the value stays put.
  return true;
}

void Slider::Set(float value, bool notify) {
  const float clamped = Clamp(value);
  const bool changed = clamped != value_;
  value_ = clamped;
  // Runs even for an unchanged value, because a new minimum or maximum still moves its place along
  // the track.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::Clamp(float value) const {
  // NaN would pass through std::clamp and then compare unequal to itself, so each Set would look
  // like a change.
  if (std::isnan(value)) value = min_;
  // std::clamp requires lo <= hi, so the bounds are ordered here in case min_ is above max_.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  value = std::clamp(value, lo, hi);
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::FollowPointer(Vec2 position, const Rect& rect) {
  const bool vertical = Vertical(direction_);
  const float extent = vertical ? rect.height : rect.width;
  // Bottom to top, with the rect at y 100 and height 200, a pointer at y 150 gives 0.25, which the
  // reversal below turns into 0.75.
  float t = extent > 0 ? (vertical ? position.y - rect.y : position.x - rect.x) / extent : 0;
  if (Reversed(direction_)) t = 1 - t;
  setNormalizedValue(t);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool vertical = Vertical(direction_);
  // Anchors run with screen y down, so a bottom-to-top fill starts at anchor y 1.
  const bool fromFar = Reversed(direction_);
  auto place = [&](RectTransform* r, float lo, float hi) {
    if (vertical) {
      r->anchorMin.y = lo;
      r->anchorMax.y = hi;
    } else {
      r->anchorMin.x = lo;
      r->anchorMax.x = hi;
    }
  };
  if (RectTransform* fill = fillRect.get()) {
    // At t 0.75 the reversed fill spans anchors 0.25 to 1 and the handle sits at 0.25.
    if (fromFar) place(fill, 1 - t, 1);
    else place(fill, 0, t);
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = fromFar ? 1 - t : t;
    place(handle, at, at);
  }
}

}  // namespace kl
