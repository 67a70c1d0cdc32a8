#pragma once
// The HUD's gauges follow the level: the health bar's fill (red below a third), the
// speedometer's needle and figure, and the walking pad, on screen only while the
// player is on foot in a level in play. The back key pauses a level in play.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kl {

class GameManager;

class HudGauges : public Component {
 public:
  static constexpr float kMaxDialKmh = 160;   // the speedometer's full sweep
  static constexpr float kDialSweep = 240;    // degrees from 0 to kMaxDialKmh
  static constexpr float kLowHealth = 0.34f;  // below this share the bar turns red
  // The analog source the walking pad's arrows feed; cleared when the pad goes.
  static constexpr std::string_view kWalkPad = "walk pad";

  Ref<GameManager> manager;
  Ref<Image> healthFill;
  Ref<GameObject> needle;
  Ref<Text> speedText;
  Ref<GameObject> walkPad;
  Ref<GameObject> speedometer;

  void Update() override;
};

}  // namespace kl
