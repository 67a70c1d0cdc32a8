#pragma once
// A fill bar scaled by a percentage, with an optional percentage label. The garage's
// statistics and the parking progress bar drive it.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace kl {

class Bar : public Component {
 public:
  enum class BarType { Single = 0, Doubble = 1, SingleWithText = 2, DoubbleWithText = 3, Text = 4, PointBar = 5 };

  // Bar1's horizontal scale becomes mValue / 100; y and z stay.
  void setValue(float mValue);
  // Shows the value the way Bars says: fill, label, both, or nothing.
  void SetBarValue(float mValue);
  // Logs the value in tens; shows nothing.
  void setPointBar(float mValue);

  // Designer-set.
  BarType Bars = BarType::Single;
  Ref<GameObject> Bar1;
  Ref<GameObject> Bar2;  // a second fill the bar types never drive
  Ref<Text> BarValue;

 private:
  void ShowLabel(float mValue);

  [[maybe_unused]] float BarSpeed = 1.5f;  // kept for the scenes that store it; unread
};

// A number the way a label shows it by default: 60 -> "60", 12.5 -> "12.5".
std::string DefaultNumberText(float value);

}  // namespace kl
