/*
 * Checks the shared icon atlas by looking up cells by name and reading its pixels. One test
 * measures how much of each listed icon is covered; the other checks cell bounds and samples the
 * white cell.
 */
#include "platform/ui/IconAtlas.h"

#include <gtest/gtest.h>

#include <string>

namespace kl::ui {
namespace {

// Counts the pixels more than half opaque in a square the size of a cell without its padding.
int Ink(const IconAtlas& atlas, const std::string& icon) {
  const int inner = IconAtlas::kCell - 2 * IconAtlas::kPad;
  int n = 0;
  for (int y = 0; y < inner; ++y)
    for (int x = 0; x < inner; ++x) n += atlas.AlphaAt(icon, x, y) > 127;
  return n;
}

TEST(IconAtlas, EveryGlyphTheStyleNamesIsDrawnAsAShapeNotABlock) {
  const IconAtlas& atlas = IconAtlas::Shared();
  const int cell = (IconAtlas::kCell - 2 * IconAtlas::kPad) * (IconAtlas::kCell - 2 * IconAtlas::kPad);
  for (const char* icon : {"star", "lock", "coin", "cash", "gold", "health", "fuel", "gear", "sound-on", "sound-off",
                           "back", "pause", "camera", "arrow-left", "arrow-right", "arrow-up", "arrow-down", "pointer",
                           "car", "brake", "gas", "wheel", "flag", "walk", "home", "restart", "next"}) {
    // Stops the test at a missing icon, before its pixels are read.
    ASSERT_TRUE(atlas.Find(icon).has_value()) << icon;
    const int ink = Ink(atlas, icon);
    // The bounds are 5 % and 90 % of the area: of 1000 pixels, 51 to 899 would pass.
    EXPECT_GT(ink, cell / 20) << icon;  // something is drawn
    EXPECT_LT(ink, cell * 9 / 10) << icon;  // and it has a shape
  }
  EXPECT_FALSE(atlas.Find("no such icon").has_value());
  // Compares pixel counts only, so two different shapes with equal counts would fail here.
  EXPECT_NE(Ink(atlas, "sound-on"), Ink(atlas, "sound-off"));  // the two states differ
}

TEST(IconAtlas, CellsLieInsideTheTextureAndTheWhiteCellIsOpaque) {
  const IconAtlas& atlas = IconAtlas::Shared();
  ASSERT_EQ(atlas.pixels().size(), static_cast<size_t>(atlas.width() * atlas.height() * 4));
  for (const std::string& name : atlas.names()) {
    const AtlasCell c = *atlas.Find(name);
    EXPECT_GE(c.u, 0);
    EXPECT_LE(c.u + c.w, 1.0f);
    EXPECT_LE(c.v + c.h, 1.0f) << name;
  }
  const AtlasCell w = atlas.white();
  const int x = static_cast<int>((w.u + w.w * 0.5f) * static_cast<float>(atlas.width()));
  const int y = static_cast<int>((w.v + w.h * 0.5f) * static_cast<float>(atlas.height()));
  // Pixels are stored row by row, four bytes each, with alpha at offset 3; the sample is the
  // cell's centre.
  EXPECT_EQ(atlas.pixels()[static_cast<size_t>((y * atlas.width() + x) * 4 + 3)], 255);
}

}  // namespace
}  // namespace kl::ui
