#include "app/UiDrawer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/OverlayBatch.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/SpriteStore.h"
#include "platform/ui/Style.h"

namespace kl::app {
namespace {

// Hands out ids and remembers what was made and freed.
class FakeTextures : public TextureStore {
 public:
  TextureId CreateTexture(int width, int height, const uint8_t*) override {
    made.push_back({width, height});
    return TextureId{static_cast<uint32_t>(made.size())};
  }
  void DestroyTexture(TextureId id) override { freed.push_back(id.value); }
  struct Size {
    int w, h;
  };
  std::vector<Size> made;
  std::vector<uint32_t> freed;
};

ui::ImageDraw Sprite(std::string_view sprite, Rect rect, float rotation = 0) {
  ui::ImageDraw d;
  d.rect = rect;
  d.sprite = sprite;
  d.color = Color::White();
  d.rotation = rotation;
  d.pivot = rect.center();
  return d;
}

TEST(UiDrawer, StyleShapesAreQuadsOfOneAtlasMadeOncePerStore) {
  FakeTextures textures;
  OverlayBatch batch;
  {
    UiDrawer drawer(batch, nullptr, &textures);
    drawer.DrawImage(Sprite(ui::style::kPanel, {100, 100, 400, 300}));
  }
  // A soft shadow of nine quads under a body of nine, all on the atlas.
  ASSERT_EQ(batch.Items().size(), 18u);
  for (const OverlayItem& item : batch.Items()) EXPECT_EQ(item.texture.value, 1u);
  EXPECT_LT(batch.Items()[0].color.w, 1);   // the shadow is see-through
  EXPECT_EQ(batch.Items()[9].rect.x, 100);  // the body's corner sits on the rect's corner
  EXPECT_EQ(batch.Items()[9].rect.width, ui::style::kRadiusPanel);

  batch.Clear();
  UiDrawer again(batch, nullptr, &textures);
  again.DrawImage(Sprite("icon/coin", {0, 0, 80, 40}));  // a glyph stays square
  again.DrawImage(Sprite("no such sprite", {0, 0, 10, 10}));
  EXPECT_EQ(textures.made.size(), 1u);
  ASSERT_EQ(batch.Items().size(), 2u);
  EXPECT_EQ(batch.Items()[0].rect.width, 40);
  EXPECT_EQ(batch.Items()[0].rect.x, 20);
  EXPECT_EQ(batch.Items()[1].rect.width, 10);  // unknown: a plain quad in its colour

  UiDrawer::ReleaseTextures(textures);
  EXPECT_EQ(textures.freed, std::vector<uint32_t>{1});
}

// A picture made while the game runs (a downloaded promo image) is uploaded the first
// time it is drawn, drawn whole, and freed with the store's other textures.
TEST(UiDrawer, RuntimePicturesAreUploadedOnceAndFreedWithTheStore) {
  FakeTextures textures;
  OverlayBatch batch;
  const std::string name = SpriteStore::Add("promo/Test", {3, 2, std::vector<uint8_t>(3 * 2 * 4, 255)});
  for (int frame = 0; frame < 2; ++frame) {
    UiDrawer drawer(batch, nullptr, &textures);
    drawer.DrawImage(Sprite(name, {10, 20, 90, 60}));
  }
  ASSERT_EQ(textures.made.size(), 2u);  // the atlas, then the picture once
  EXPECT_EQ(textures.made[1].w, 3);
  ASSERT_EQ(batch.Items().size(), 2u);
  EXPECT_EQ(batch.Items()[1].texture.value, 2u);
  EXPECT_EQ(batch.Items()[1].rect.width, 90);
  UiDrawer::ReleaseTextures(textures);
  EXPECT_EQ(textures.freed.size(), 2u);
  SpriteStore::Remove(name);
}

// A vehicle's sprite shows its silhouette until its picture is made, then the picture,
// whole and centred in the rect on its card; a new picture under the name replaces it.
TEST(UiDrawer, VehiclePicturesKeepTheirShapeAndReplaceTheStandIn) {
  FakeTextures textures;
  OverlayBatch batch;
  const std::string name = "vehicles/Test Van";
  std::vector<std::string> missing;
  auto draw = [&](Color color = Color::White()) {
    batch.Clear();
    UiDrawer drawer(batch, nullptr, &textures);
    drawer.CollectMissingPictures(&missing);
    ui::ImageDraw d = Sprite(name, {100, 100, 300, 100});
    d.color = color;
    drawer.DrawImage(d);
    drawer.DrawImage(d);
  };
  draw();
  ASSERT_FALSE(batch.Items().empty());
  EXPECT_EQ(textures.made.size(), 1u) << "the silhouette is on the atlas";
  EXPECT_EQ(missing, std::vector<std::string>{name}) << "asked for once, however often drawn";
  missing.clear();

  SpriteStore::Put(name, {40, 20, std::vector<uint8_t>(40 * 20 * 4, 200)});
  draw();
  draw();
  ASSERT_EQ(textures.made.size(), 2u) << "uploaded once";
  EXPECT_TRUE(missing.empty());
  const OverlayItem& picture = batch.Items().back();
  EXPECT_EQ(picture.texture.value, 2u);
  EXPECT_FLOAT_EQ(picture.rect.height, 100);  // 2:1 in a 3:1 rect: as tall as the rect
  EXPECT_FLOAT_EQ(picture.rect.width, 200);
  EXPECT_FLOAT_EQ(picture.rect.x, 150);

  SpriteStore::Put(name, {20, 20, std::vector<uint8_t>(20 * 20 * 4, 200)});
  draw();
  ASSERT_EQ(textures.made.size(), 3u);
  EXPECT_EQ(textures.freed, std::vector<uint32_t>{2});
  EXPECT_FLOAT_EQ(batch.Items().back().rect.width, 100);

  draw(Color::Clear());  // the garage's see-through drag surface
  EXPECT_TRUE(batch.Items().empty());
  UiDrawer::ReleaseTextures(textures);
  SpriteStore::Remove(name);
}

TEST(UiDrawer, ATurnedShapeTurnsEveryPieceAboutOnePivot) {
  FakeTextures textures;
  OverlayBatch batch;
  UiDrawer drawer(batch, nullptr, &textures);
  drawer.DrawImage(Sprite(ui::style::kPill, {100, 100, 6, 56}, 30));  // a dial's needle
  ASSERT_GE(batch.Items().size(), 3u);  // ends and middle; empty slices are left out
  for (const OverlayItem& item : batch.Items()) {
    EXPECT_EQ(item.rotation, 30);
    EXPECT_EQ(item.pivot.x, 103);
    EXPECT_EQ(item.pivot.y, 128);
  }
  UiDrawer::ReleaseTextures(textures);
}

TEST(UiDrawer, SwitchesDrawTheirStateAndFocusIsARingAroundTheControl) {
  FakeTextures textures;
  OverlayBatch on, off;
  UiDrawer(on, nullptr, &textures).DrawImage(Sprite("ui/Sound On", {0, 0, 260, 64}));
  UiDrawer(off, nullptr, &textures).DrawImage(Sprite("ui/Sound Off", {0, 0, 260, 64}));
  ASSERT_EQ(on.Items().size(), off.Items().size());
  bool differs = false;
  for (size_t i = 0; i < on.Items().size(); ++i)
    differs = differs || on.Items()[i].rect.x != off.Items()[i].rect.x || on.Items()[i].color.y != off.Items()[i].color.y;
  EXPECT_TRUE(differs);  // the knob and the track's colour move with the state

  OverlayBatch focus;
  UiDrawer(focus, nullptr, &textures).DrawFocus({100, 100, 200, 60});
  ASSERT_FALSE(focus.Items().empty());
  EXPECT_LT(focus.Items().front().rect.x, 100);  // just outside the control
  UiDrawer::ReleaseTextures(textures);
}

TEST(UiDrawer, WithoutTexturesShapesFallBackToPlainQuads) {
  OverlayBatch batch;
  UiDrawer drawer(batch, nullptr, nullptr);
  drawer.DrawImage(Sprite(ui::style::kButton, {0, 0, 100, 40}));
  ASSERT_EQ(batch.Items().size(), 1u);
  EXPECT_FALSE(batch.Items()[0].texture.Valid());
  EXPECT_EQ(batch.Items()[0].rect.width, 100);
}

}  // namespace
}  // namespace kl::app
