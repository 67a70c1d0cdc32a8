#pragma once
// Blinks the own image while enabled: shown from the start of each period, hidden from
// its middle.
#include "platform/engine/Component.h"

namespace kl {

class IndicatorOnOffSprite : public Component {
 public:
  IndicatorOnOffSprite();

  void OnEnable() override { IndicatorOn(); }
  void OnDisable() override { IndicatorOff(); }
  void IndicatorOn();
  void IndicatorOff();
  // Targets of the repeating calls "ShowImage" and "HideImage".
  void ShowImage();
  void HideImage();

 private:
  float time = 1;
};

}  // namespace kl
