#pragma once
// A value between minValue and maxValue, dragged along the slider's rectangle. The
// optional fill rect is stretched to the value (its anchorMax along the direction),
// the optional handle rect is moved to it.
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace kl {

class RectTransform;

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Event<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float value() const { return value_; }
  // Clamped to minValue..maxValue (and rounded with wholeNumbers); fires
  // onValueChanged only when the stored value changes.
  void setValue(float value);
  void SetValueWithoutNotify(float value);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Re-clamps the value, notifying when that changes it.
  void setMinValue(float min);
  void setMaxValue(float max);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool whole);
  Direction direction() const { return direction_; }
  void setDirection(Direction direction) { direction_ = direction; }
  // The value as 0..1 of the range (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float t);

  void OnPointerDown(PointerEventData& event, const Rect& rect) override;
  void OnDrag(PointerEventData& event, const Rect& rect) override;
  bool HandlesDrag() const override { return true; }
  bool OnMove(Vec2 direction) override;

 private:
  void Set(float value, bool notify);
  float Clamp(float value) const;
  void FollowPointer(Vec2 position, const Rect& rect);
  void UpdateVisuals();

  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
};

}  // namespace kl
