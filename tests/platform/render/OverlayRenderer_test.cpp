/*
 * Checks, by reading screenshots back, that the rectangles and images put in an OverlayBatch reach
 * the right pixels in the right colours, also when turned, partly filled or mixed. SetUp builds
 * one scene for each test; a test then fills a batch, hands it to Shoot and compares single pixels
 * with fixed colours or with a shot of the scene without the overlay. Overlay positions are window
 * pixels from the top left, so the same numbers index the Image.
 */
#include "platform/render/OverlayRenderer.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/render/Shapes.h"
#include "tests/platform/render/GlFixture.h"

namespace kl::test {
namespace {

// The interface drawn over a real frame: a red box on grey ground under the sky.
class OverlayRendererTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function; without this
    // check the lines below would use a null renderer_.
    if (IsSkipped() || HasFatalFailure()) return;
    MeshId box = renderer_->CreateMesh(Shapes::Box());
    MeshId ground = renderer_->CreateMesh(Shapes::Plane(200, 200));
    MaterialId red = renderer_->CreateMaterial({.color = {0.9f, 0.1f, 0.1f, 1}, .texture = {}});
    MaterialId grey = renderer_->CreateMaterial({.color = {0.6f, 0.6f, 0.6f, 1}, .texture = {}});
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = renderer_->CreateTexture(1, 1, white);
    list_.camera.position = {0, 4, -12};
    list_.camera.rotation = Quat::LookRotation({0, -0.25f, 1});
    list_.items.push_back({ground, grey, Mat4::Identity()});
    list_.Add(box, red, Mat4::TRS({0, 1, 0}, Quat::Identity(), Vec3::One() * 2));
  }

  TextureId white_;
  RenderList list_;
};

TEST_F(OverlayRendererTest, OverlayRectChangesOnlyItsRegion) {
  Image before = Shoot(list_);
  OverlayBatch overlay;
  overlay.AddRect({100, 50, 60, 40}, {0, 1, 0, 1});
  overlay.AddRect({200, 50, 60, 40}, {0, 0, 1, 0.5f});  // half see-through
  Image after = Shoot(list_, overlay);

  EXPECT_FALSE(Differs(after.At(130, 70), {0, 1, 0}));
  Vec3 blended = after.At(230, 70), under = before.At(230, 70);
  // At alpha 0.5 half of the blue is added to half of what was there: 0.6 underneath gives 0.5 +
  // 0.3 = 0.8. Red gets nothing from the overlay, so it just halves.
  EXPECT_NEAR(blended.z, 0.5f + under.z * 0.5f, 0.03f);
  EXPECT_NEAR(blended.x, under.x * 0.5f, 0.03f);
  // The first four points lie just outside the green rectangle, one per side; the last is far from
  // both.
  for (auto [x, y] : {std::pair{99, 70}, {161, 70}, {130, 49}, {130, 91}, {20, 150}})
    EXPECT_FALSE(Differs(after.At(x, y), before.At(x, y))) << x << "," << y;
}

TEST_F(OverlayRendererTest, RotatedOverlayTurnsAboutItsPivotCounterClockwise) {
  Image before = Shoot(list_);
  OverlayBatch overlay;
  // A bar pointing right from the pivot (160, 90), turned a quarter: it now points up.
  overlay.AddRect({160, 85, 60, 10}, {0, 1, 0, 1});
  // The bar spans x 160 to 220 and y 85 to 95; turned, it spans x 155 to 165 and y 30 to 90. A
  // clockwise turn would cover (160, 120) instead.
  overlay.RotateLast(90, {160, 90});
  Image after = Shoot(list_, overlay);
  EXPECT_FALSE(Differs(after.At(160, 60), {0, 1, 0}));   // above the pivot
  EXPECT_FALSE(Differs(after.At(190, 90), before.At(190, 90)));  // where it pointed
  EXPECT_FALSE(Differs(after.At(160, 120), before.At(160, 120)));  // below stays clear
}

TEST_F(OverlayRendererTest, ImageFillShowsOnlyTheFilledPart) {
  struct Case {
    ImageFill fill;
    std::pair<int, int> shown, hidden;  // offsets inside the 80x80 image
  };
  // The radial fill turns about the image's centre (40, 40): a quarter covers the top right, three
  // quarters leave only the top left empty.
  const Case cases[] = {
      {{FillMethod::Horizontal, 0.5f, false}, {20, 40}, {60, 40}},
      {{FillMethod::Horizontal, 0.5f, true}, {60, 40}, {20, 40}},
      {{FillMethod::Radial360, 0.25f, false}, {60, 20}, {20, 20}},  // clockwise from 12
      {{FillMethod::Radial360, 0.25f, true}, {20, 20}, {60, 20}},
      {{FillMethod::Radial360, 0.75f, false}, {20, 60}, {20, 20}},
  };
  list_.items.clear();
  for (const Case& c : cases) {
    OverlayBatch overlay;
    // An opaque black backdrop over the whole window makes every hidden part exactly black.
    overlay.AddRect({0, 0, kWidth, kHeight}, {0, 0, 0, 1});
    overlay.AddImage({100, 50, 80, 80}, white_, {1, 1, 0, 1}, c.fill);
    Image shot = Shoot(list_, overlay);
    EXPECT_FALSE(Differs(shot.At(100 + c.shown.first, 50 + c.shown.second), {1, 1, 0}))
        << static_cast<int>(c.fill.method) << " " << c.fill.amount << " " << c.fill.reversed;
    EXPECT_FALSE(Differs(shot.At(100 + c.hidden.first, 50 + c.hidden.second), {0, 0, 0}))
        << static_cast<int>(c.fill.method) << " " << c.fill.amount << " " << c.fill.reversed;
  }
}

// Untextured runs are drawn by their own program: runs of both kinds, in turn, each keep
// their colour and their place.
TEST_F(OverlayRendererTest, PlainAndTexturedRunsInTurnKeepTheirColours) {
  const uint8_t redBlue[8] = {255, 0, 0, 255, 0, 0, 255, 255};
  TextureId picture = renderer_->CreateTexture(2, 1, redBlue);
  OverlayBatch overlay;
  overlay.AddRect({20, 20, 40, 40}, {0, 1, 0, 1});
  overlay.AddImage({80, 20, 80, 40}, picture, {1, 1, 1, 1}, {});
  overlay.AddRect({180, 20, 40, 40}, {1, 1, 0, 1});
  Image shot = Shoot(list_, overlay);
  EXPECT_FALSE(Differs(shot.At(40, 40), {0, 1, 0}));
  // Each texel spans 40 pixels, with centres at x 100 and 140. Sampling outside those centres
  // avoids the middle, where filtering could mix red and blue.
  EXPECT_FALSE(Differs(shot.At(90, 40), {1, 0, 0}));
  EXPECT_FALSE(Differs(shot.At(150, 40), {0, 0, 1}));
  EXPECT_FALSE(Differs(shot.At(200, 40), {1, 1, 0}));
}

}  // namespace
}  // namespace kl::test
