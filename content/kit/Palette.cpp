/*
 * Packs one flat colour per paint into a square texture and tells models where to sample it. A
 * paint's number fixes its cell, counted along rows from the top; the lookup and the pixel drawing
 * both rely on that numbering, so they must change together.
 */
#include "content/kit/Palette.h"

#include <array>
#include <cmath>

namespace kl::content::kit {
namespace {

constexpr int kCount = static_cast<int>(Paint::Count);
static_assert(kCount <= Palette::kCellsPerRow * Palette::kCellsPerRow, "the palette has room for every paint");

// Listed in the order of the Paint enum, since the enum value is the index. Too many entries fail
// to compile, but a missing one does not: the paints after it would each take the next one's
// colour.
constexpr std::array<Color, kCount> kColors = {{
    {0.24f, 0.24f, 0.26f, 1}, {0.72f, 0.72f, 0.70f, 1}, {0.56f, 0.55f, 0.53f, 1}, {0.95f, 0.95f, 0.92f, 1},
    {0.95f, 0.78f, 0.15f, 1}, {0.36f, 0.58f, 0.28f, 1}, {0.27f, 0.46f, 0.22f, 1}, {0.48f, 0.38f, 0.26f, 1},
    {0.80f, 0.72f, 0.52f, 1}, {0.52f, 0.50f, 0.47f, 1},  // gravel
    {0.38f, 0.26f, 0.16f, 1}, {0.30f, 0.58f, 0.22f, 1}, {0.20f, 0.44f, 0.18f, 1}, {0.14f, 0.36f, 0.22f, 1},
    {0.90f, 0.84f, 0.70f, 1}, {0.66f, 0.33f, 0.24f, 1}, {0.62f, 0.63f, 0.65f, 1}, {0.45f, 0.58f, 0.72f, 1},
    {0.93f, 0.93f, 0.90f, 1}, {0.84f, 0.64f, 0.34f, 1},  // ochre
    {0.70f, 0.22f, 0.16f, 1}, {0.26f, 0.25f, 0.28f, 1}, {0.26f, 0.48f, 0.34f, 1}, {0.18f, 0.24f, 0.32f, 1},
    {1.00f, 0.86f, 0.50f, 1}, {0.40f, 0.24f, 0.14f, 1}, {0.60f, 0.62f, 0.66f, 1}, {0.68f, 0.67f, 0.64f, 1},
    {0.42f, 0.46f, 0.50f, 1}, {0.80f, 0.10f, 0.08f, 1},  // fire red
    {0.98f, 0.80f, 0.10f, 1}, {0.06f, 0.06f, 0.07f, 1}, {1.00f, 1.00f, 1.00f, 1}, {0.09f, 0.09f, 0.09f, 1},
    {0.30f, 0.40f, 0.48f, 1}, {0.55f, 0.40f, 0.24f, 1}, {0.16f, 0.13f, 0.12f, 1}, {0.58f, 0.30f, 0.16f, 1},
    {0.20f, 0.42f, 0.70f, 1}, {0.78f, 0.30f, 0.18f, 1},  // containers
    {0.28f, 0.58f, 0.36f, 1}, {0.72f, 0.12f, 0.10f, 1}, {0.16f, 0.30f, 0.66f, 1}, {0.88f, 0.88f, 0.90f, 1},
    {0.18f, 0.46f, 0.30f, 1}, {0.92f, 0.72f, 0.12f, 1}, {0.44f, 0.45f, 0.48f, 1}, {0.94f, 0.96f, 1.00f, 1},
    {1.00f, 0.42f, 0.06f, 1}, {1.00f, 0.86f, 0.30f, 1},  // flames
    {0.60f, 0.12f, 0.04f, 1}, {0.50f, 0.56f, 0.26f, 1}, {0.95f, 0.50f, 0.10f, 1}, {0.20f, 0.42f, 0.58f, 1},
    {0.58f, 0.45f, 0.32f, 1},  // verge: a road's gravel shoulder, warmer than pavements and kerbs
}};

}  // namespace

Vec2 Palette::Uv(Paint paint) {
  const int i = static_cast<int>(paint);
  const float cell = 1.0f / kCellsPerRow;
  // Half a cell is added to reach the middle, away from neighbouring colours: paint 0 sits half a
  // cell from both edges, and paint number kCellsPerRow starts the second row.
  return {(static_cast<float>(i % kCellsPerRow) + 0.5f) * cell, (static_cast<float>(i / kCellsPerRow) + 0.5f) * cell};
}

// The modulo keeps an out-of-range value inside the table; Paint::Count itself gives the first
// colour.
Color Palette::ColorOf(Paint paint) { return kColors[static_cast<size_t>(paint) % kColors.size()]; }

std::vector<uint8_t> Palette::Texels() {
  // Starting at 255 makes every texel opaque and leaves cells past the last paint white, as the
  // loop skips them.
  std::vector<uint8_t> out(static_cast<size_t>(kSize * kSize * 4), 255);
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int i = (y / kCellTexels) * kCellsPerRow + x / kCellTexels;
      if (i >= kCount) continue;
      const Color c = kColors[static_cast<size_t>(i)];
      uint8_t* p = &out[static_cast<size_t>((y * kSize + x) * 4)];
      p[0] = byte(c.r);
      p[1] = byte(c.g);
      p[2] = byte(c.b);
    }
  return out;
}

}  // namespace kl::content::kit
