#pragma once
// The game's current quality level. The settings panel sets it; the app installs the
// applier that hands it to the renderer (nothing is applied headless).
#include <functional>

#include "platform/render/Quality.h"

namespace kl {

class QualitySwitch {
 public:
  static void SetQualityLevel(QualityLevel level);
  static QualityLevel qualityLevel();
  static void SetApplier(std::function<void(QualityLevel)> applier);
};

}  // namespace kl
