#pragma once
// What the three environments look like, generated at start-up: the road, ground and
// palette textures and the skies, each indexed like the mode table (0 "Snow",
// 1 "Night", 2 "Nature"), and the look a scene has before any mode dresses it.
#include <cstdint>
#include <vector>

#include "game/progress/environment/SceneLook.h"

namespace kl::content::kit {

inline constexpr int kModes = 3;
inline constexpr int kNatureIndex = 2;

struct Texels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first
};

class Looks {
 public:
  static Texels Road(int mode);     // tiles every 6 m, across and along
  static Texels Ground(int mode);   // tiles every 8 m
  static Texels Palette(int mode);  // the kit palette, frosted in the snow
  static Texels Pool(int mode);     // a street light's pool: clear by day
  static Texels Glow(int mode);     // lights: the palette, dimmed by day so only the night shows them lit
  static SkyMaterial Sky(int mode);
};

}  // namespace kl::content::kit
