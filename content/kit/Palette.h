#pragma once
// The scenery's colours, all in one small texture: a model's vertices point at the
// middle of their colour's cell, so a whole level of buildings, trees and kerbs shares
// one material and merges into few meshes.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Color.h"

namespace kl::content::kit {

enum class Paint : uint8_t {
  Asphalt, Kerb, Pavement, Line, LineYellow, Grass, GrassDark, Dirt, Sand, Gravel,
  Bark, Leaf, LeafDark, Pine, WallCream, WallBrick, WallGrey, WallBlue, WallWhite, WallOchre,
  RoofRed, RoofDark, RoofGreen, Window, WindowLit, Door, Metal, Concrete, Steel, FireRed,
  Yellow, Black, White, Tyre, Glass, Wood, Charred, Rust, Container1, Container2,
  Container3, CarRed, CarBlue, CarWhite, CarGreen, CarYellow, CarGrey, Snow, Flame, FlameCore,
  Ember, Reed, Orange, Water, Verge, Count
};

class Palette {
 public:
  static constexpr int kCellsPerRow = 8;
  static constexpr int kCellTexels = 4;
  static constexpr int kSize = kCellsPerRow * kCellTexels;  // texels per side

  // Where a vertex of this paint samples the palette texture: the middle of its cell.
  static Vec2 Uv(Paint paint);
  static Color ColorOf(Paint paint);
  // kSize * kSize RGBA texels, top row first.
  static std::vector<uint8_t> Texels();
};

}  // namespace kl::content::kit
