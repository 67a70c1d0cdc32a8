#pragma once
// Quality levels trade looks for speed; the settings menu picks one. Multisampling
// costs a software rasteriser about as much as the rest of the frame, so only High has it.
#include <string_view>

namespace kl {

enum class QualityLevel { Low, Medium, High };

struct QualitySettings {
  int shadowMapSize = 2048;     // texels per side; 0 turns shadows off
  float shadowDistance = 60;    // metres from the camera that get shadows
  float drawDistance = 400;     // metres; farther items are not drawn
  int msaaSamples = 4;          // 0 or 1 means no multisampling

  static QualitySettings For(QualityLevel level);
};

std::string_view QualityName(QualityLevel level);

}  // namespace kl
