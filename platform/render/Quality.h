#pragma once
// Quality levels trade looks for speed; the settings menu picks one. Multisampling
// costs a software rasteriser about as much as the rest of the frame, so only High has it.
// Every lit pixel reads the shadow map once, and on software GL a 2048-texel map (8 MB)
// no longer sits in the cores' caches: Medium's 1024 is 2 MB, and its frame is about
// a tenth faster for shadow edges a few centimetres coarser.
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

// The render scale's range: the world drawn at this percent of the window's size in
// each direction, for machines too weak for their window's pixels.
inline constexpr int kMinRenderScale = 50;
inline constexpr int kMaxRenderScale = 100;

}  // namespace kl
