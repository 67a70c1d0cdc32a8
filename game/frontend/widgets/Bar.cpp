/*
 * Turns a percentage into a fill's width, a label or both, as the bar type chosen in Bars asks.
 */
#include "game/frontend/widgets/Bar.h"

#include <charconv>
#include <cmath>

#include "platform/engine/Log.h"

namespace kl {

std::string DefaultNumberText(float value) {
  if (value == 0) return "0";  // no "-0"
  char buf[32];
  // Writes the shortest digits that read back as the same float, without regard to locale.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc{}) return "0";
  return std::string(buf, end);
}

void Bar::setValue(float mValue) {
  GameObject* fill = Bar1.get();
  if (!fill) return;
  Vec3 scale = fill->transform().localScale();
  // A value of 60 gives a scale of 0.6. Nothing is clamped here, so 150 stretches the fill to 1.5.
  fill->transform().setLocalScale({mValue / 100.0f, scale.y, scale.z});
}

void Bar::ShowLabel(float mValue) {
  if (Text* label = BarValue.get()) label->setText(DefaultNumberText(mValue) + " %");
}

void Bar::SetBarValue(float mValue) {
  switch (Bars) {
    case BarType::Single:
      setValue(mValue);
      break;
    case BarType::SingleWithText:
      setValue(mValue);
      ShowLabel(mValue);
      break;
    case BarType::Text:
      ShowLabel(mValue);
      break;
    // These types draw nothing through SetBarValue.
    case BarType::Doubble:
    case BarType::DoubbleWithText:
    case BarType::PointBar:
      break;
  }
}

void Bar::setPointBar(float mValue) {
  // lrint rounds halves to even under the default rounding mode.
  long rounded = std::lrint(mValue);
  // Integer division drops the units: 47.6 rounds to 48 and logs 4.
  Log("Points = " + std::to_string(rounded / 10));
}

}  // namespace kl
