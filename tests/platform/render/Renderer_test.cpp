#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "platform/engine/MainThreadQueue.h"
#include "platform/render/Shapes.h"
#include "tests/platform/render/GlFixture.h"

namespace kl::test {
namespace {

class RendererTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    box_ = renderer_->CreateMesh(Shapes::Box());
    ground_ = renderer_->CreateMesh(Shapes::Plane(200, 200));
    red_ = renderer_->CreateMaterial({.color = {0.9f, 0.1f, 0.1f, 1}, .texture = {}});
    grey_ = renderer_->CreateMaterial({.color = {0.6f, 0.6f, 0.6f, 1}, .texture = {}});
    // Looking along +Z from above and behind, the horizon across the middle.
    list_.camera.position = {0, 4, -12};
    list_.camera.rotation = Quat::LookRotation({0, -0.25f, 1});
    list_.items.push_back({ground_, grey_, Mat4::Identity()});
  }

  void AddBox(Vec3 at, MaterialId material, float size = 2) {
    list_.Add(box_, material, Mat4::TRS(at, Quat::Identity(), Vec3::One() * size));
  }

  MeshId box_, ground_;
  MaterialId red_, grey_;
  RenderList list_;
};

TEST_F(RendererTest, SceneWithBoxesTextAndSkyShowsInTheScreenshot) {
  AddBox({0, 1, 0}, red_);
  AddBox({-4, 1, 4}, red_);
  AddBox({4, 1, 4}, grey_);
  OverlayBatch overlay;
  overlay.AddRect({10, 10, 120, 30}, {0, 0, 0, 1});
  overlay.AddText("Kerbline 123", {14, 14}, 18, {1, 1, 1, 1});
  Image shot = Shoot(list_, overlay);
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);

  std::set<std::tuple<int, int, int>> colours;
  for (int y = 0; y < shot.height; y += 3)
    for (int x = 0; x < shot.width; x += 3) {
      Vec3 c = shot.At(x, y);
      colours.insert({static_cast<int>(c.x * 16), static_cast<int>(c.y * 16),
                      static_cast<int>(c.z * 16)});
    }
  EXPECT_GT(colours.size(), 20u) << "the frame looks blank";

  // The sky darkens towards the zenith: the top row is bluer and darker than just
  // above the horizon.
  Vec3 top = shot.At(kWidth - 20, 0), nearHorizon = shot.At(kWidth - 20, kHeight / 4);
  EXPECT_GT(top.z, top.x + 0.2f);
  EXPECT_LT(top.x + top.y, nearHorizon.x + nearHorizon.y - 0.05f);

  Vec3 centre = shot.At(kWidth / 2, kHeight / 2 + 5);  // the box in front
  EXPECT_GT(centre.x, centre.y + 0.2f) << "red box not where the camera looks";

  int bright = 0;  // white glyphs on the black label
  for (int y = 12; y < 38; ++y)
    for (int x = 12; x < 128; ++x) bright += shot.At(x, y).x > 0.7f ? 1 : 0;
  EXPECT_GT(bright, 40) << "no text drawn";
}

// Pixels of the picture the red material covers, and their mean column.
struct RedPixels {
  int count = 0;
  float meanX = 0;
};
RedPixels FindRed(const Image& shot) {
  RedPixels red;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      Vec3 c = shot.At(x, y);
      if (c.x > c.y + 0.25f && c.x > c.z + 0.25f) {
        ++red.count;
        red.meanX += static_cast<float>(x);
      }
    }
  if (red.count) red.meanX /= static_cast<float>(red.count);
  return red;
}

// The world is left-handed: a marker to the right (+x) of a camera facing +z is drawn
// on the right half of the picture, one to its left on the left half.
TEST_F(RendererTest, MarkerToTheCamerasRightIsDrawnOnTheRight) {
  list_.camera.position = {0, 2, 0};
  list_.camera.rotation = Quat::Identity();
  struct Case {
    float x;
    bool rightHalf;
  };
  for (Case c : {Case{15, true}, Case{-15, false}}) {
    list_.items.resize(1);  // the ground only
    AddBox({c.x, 1, 30}, red_, 3);
    RedPixels red = FindRed(Shoot(list_));
    ASSERT_GT(red.count, 30) << "marker at x " << c.x << " not drawn";
    if (c.rightHalf)
      EXPECT_GT(red.meanX, kWidth * 0.6f) << "marker at +x drawn on the left";
    else
      EXPECT_LT(red.meanX, kWidth * 0.4f) << "marker at -x drawn on the right";
  }
}

// With the sun on the right (its light travelling to -x and ahead), a box turned 45°
// shows the camera two faces: the right one lit, the left one in shade. Were the wrong
// faces culled, the camera would see the box's far faces from inside, both in shade.
// Its shadow falls away from the sun, to the left.
TEST_F(RendererTest, SunOnTheRightLightsRightFacesAndCastsShadowsLeft) {
  list_.light.direction = Normalize(Vec3{-1, -0.6f, 1});
  list_.light.ambient = {0.15f, 0.15f, 0.15f};
  list_.camera.position = {0, 2, -6};
  list_.camera.rotation = Quat::LookRotation({0, -0.15f, 1});
  list_.Add(box_, red_, Mat4::TRS({0, 1.5f, 4}, Quat::Euler({0, 45, 0}), Vec3::One() * 3));
  Mat4 viewProj = list_.camera.Projection(float(kWidth) / kHeight) * list_.camera.View();
  auto toPixel = [&](Vec3 p) {
    Vec3 ndc = viewProj.MultiplyPoint(p);
    return std::pair{static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth),
                     static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
  };
  Image shot = Shoot(list_);
  // The middles of the two near faces (corners at 2.12 m from the centre along x and z).
  auto right = toPixel({1.06f, 1.5f, 4 - 1.06f}), left = toPixel({-1.06f, 1.5f, 4 - 1.06f});
  EXPECT_LT(left.first, right.first);
  Vec3 lit = shot.At(right.first, right.second), shade = shot.At(left.first, left.second);
  EXPECT_GT(lit.x, 0.6f) << "the face towards the sun is not lit";
  EXPECT_LT(shade.x, lit.x - 0.3f) << "the face away from the sun is lit";
  EXPECT_GT(shade.x, shade.y + 0.05f) << "the box is not drawn there";

  // On the ground beside and behind the box: shaded on the left, sunny on the right.
  auto groundLeft = toPixel({-4, 0, 7}), groundRight = toPixel({4, 0, 7});
  Vec3 l = shot.At(groundLeft.first, groundLeft.second);
  Vec3 r = shot.At(groundRight.first, groundRight.second);
  EXPECT_LT(l.y, r.y - 0.15f) << "no shadow left of the box";
}

TEST_F(RendererTest, BoxCastsAShadowOnTheGround) {
  list_.light.direction = {0, -1, 0};  // straight down: the shadow is right under the box
  list_.light.ambient = {0.2f, 0.2f, 0.2f};
  list_.camera.position = {0, 12, -8};
  list_.camera.rotation = Quat::LookRotation({0, -12, 8});
  AddBox({0, 3, 4}, red_, 1.5f);  // floating, so its shadow is apart from it
  // Where the ground under the box shows: project the point, as the camera sees it.
  Mat4 viewProj = list_.camera.Projection(float(kWidth) / kHeight) * list_.camera.View();
  auto toPixel = [&](Vec3 p) {
    Vec3 ndc = viewProj.MultiplyPoint(p);
    return std::pair{static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth),
                     static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
  };
  auto under = toPixel({0, 0, 4.6f}), open = toPixel({4, 0, 4});
  // The box hides the ground right under it from this camera; sample just past it.
  Image lit = Shoot(list_);
  Vec3 shadowed = lit.At(under.first, under.second), sunny = lit.At(open.first, open.second);
  EXPECT_LT(shadowed.x, sunny.x - 0.2f) << "no shadow under the box";

  list_.light.shadows = false;
  Image flat = Shoot(list_);
  EXPECT_FALSE(Differs(flat.At(under.first, under.second), sunny, 0.05f));
}

// A night scene seen from above: the sun dim, the ground lit only by the lamps, read
// from the lamp map on floors. The same at every quality (High is multisampled).
TEST_F(RendererTest, PointLightBrightensTheGroundUnderItAndSpotOnlyInsideItsCone) {
  list_.light.color = {0.05f, 0.05f, 0.05f};
  list_.light.ambient = {0.1f, 0.1f, 0.1f};
  list_.light.shadows = false;
  list_.camera.position = {0, 20, -2};
  list_.camera.rotation = Quat::LookRotation({0, -1, 0.1f});
  // A low block beside the lamp, its top seen from above: lit as the ground is.
  AddBox({-9, 0.5f, -1}, grey_, 1);
  Mat4 viewProj = list_.camera.Projection(float(kWidth) / kHeight) * list_.camera.View();
  auto at = [&](const Image& shot, Vec3 p) {
    Vec3 ndc = viewProj.MultiplyPoint(p);
    return shot.At(static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight));
  };
  for (QualityLevel quality : {QualityLevel::Medium, QualityLevel::High}) {
    SCOPED_TRACE(std::string(QualityName(quality)));
    renderer_->SetQuality(quality);
    list_.lights.clear();
    const Image dark = Shoot(list_);
    EXPECT_EQ(renderer_->LastFrame().lights, 0);

    // A lamp 4 m over (-6, 0, 0): bright under it, fading out before its range.
    list_.lights.push_back({.kind = Light::Kind::Point, .position = {-6, 4, 0}, .color = {2, 2, 2}, .range = 8});
    // A spot at (6, 0.5, -4) aimed along +Z and down a little: a 15-degree cone.
    list_.lights.push_back({.kind = Light::Kind::Spot,
                            .position = {6, 0.5f, -4},
                            .direction = Normalize(Vec3{0, -0.1f, 1}),
                            .color = {3, 3, 3},
                            .range = 20,
                            .innerAngle = 10,
                            .outerAngle = 15});
    const Image lit = Shoot(list_);
    EXPECT_EQ(renderer_->LastFrame().lights, 2);
    const Vec3 under = at(lit, {-6, 0, 0}), beyond = at(lit, {-6, 0, 9});
    EXPECT_GT(under.x, at(dark, {-6, 0, 0}).x + 0.3f) << "the ground under the lamp is not lit";
    EXPECT_LT(beyond.x, under.x - 0.3f) << "the lamp lights past its range";
    EXPECT_FALSE(Differs(beyond, at(dark, {-6, 0, 9}), 0.02f));
    EXPECT_GT(at(lit, {-9, 1, -1}).x, at(dark, {-9, 1, -1}).x + 0.15f) << "the block beside the lamp is not lit";
    // Past the lamp's reach, straight down the view from it: nothing.
    EXPECT_FALSE(Differs(at(lit, {-15, 0, 0}), at(dark, {-15, 0, 0}), 0.02f));

    const Vec3 inCone = at(lit, {6, 0, 4});
    EXPECT_GT(inCone.x, at(dark, {6, 0, 4}).x + 0.25f) << "the spot does not light ahead of it";
    // 4 m to the side at 8 m ahead is ~27 degrees off the axis: outside the cone.
    EXPECT_FALSE(Differs(at(lit, {10, 0, 4}), at(dark, {10, 0, 4}), 0.02f)) << "the spot lights outside its cone";
    // Behind the spot is outside it too.
    EXPECT_FALSE(Differs(at(lit, {6, 0, -6}), at(dark, {6, 0, -6}), 0.02f));

    // More lamps than the frame holds: the nearest the view are kept, the count capped.
    for (int i = 0; i < 20; ++i)
      list_.lights.push_back({.kind = Light::Kind::Point, .position = {0, 4, 60.0f + i * 5}, .range = 8});
    Shoot(list_);
    EXPECT_EQ(renderer_->LastFrame().lights, Renderer::kMaxPointLights + 1);
  }
}

TEST_F(RendererTest, ManyItemsBatchIntoFewInstancedDraws) {
  MeshId sphere = renderer_->CreateMesh(Shapes::Sphere());
  for (int i = 0; i < 900; ++i) {
    Vec3 at{static_cast<float>(i % 30 - 15) * 2, 0.5f, static_cast<float>(i / 30) * 2};
    list_.Add(i % 2 ? box_ : sphere, i % 3 ? red_ : grey_, Mat4::TRS(at, {}, Vec3::One()));
  }
  Shoot(list_);
  const FrameStats& stats = renderer_->LastFrame();
  // Sky + (2 meshes x 2 materials + ground) lit + 3 meshes in the shadow pass.
  EXPECT_LE(stats.drawCalls, 1 + 5 + 3);
  EXPECT_GT(stats.itemsDrawn, 400);
  EXPECT_EQ(stats.itemsDrawn + stats.itemsCulled, 901);
}

TEST_F(RendererTest, DrawDistanceFollowsQualityAndCullsWhatIsBehind) {
  list_.items.clear();
  list_.camera.position = {0, 1, 0};
  list_.camera.rotation = Quat::Identity();
  AddBox({0, 1, 100}, red_);   // inside every quality's distance
  AddBox({0, 1, 200}, red_);   // beyond low's 150 m
  AddBox({0, 1, -20}, red_);   // behind the camera
  struct Case {
    QualityLevel level;
    int drawn;
  };
  for (Case c : {Case{QualityLevel::High, 2}, Case{QualityLevel::Low, 1}}) {
    renderer_->SetQuality(c.level);
    Shoot(list_);
    EXPECT_EQ(renderer_->LastFrame().itemsDrawn, c.drawn) << QualityName(c.level);
  }
}

// The render scale draws the world into fewer pixels and stretches them over the whole
// window, with or without multisampling; the overlay stays at the window's pixels. A
// scale out of range is held to it, and each change holds from the next frame.
TEST_F(RendererTest, RenderScaleDrawsTheWorldSmallerWhileTheOverlayStaysSharp) {
  AddBox({0, 1, 0}, red_);
  OverlayBatch overlay;
  overlay.AddRect({100, 120, 1, 50}, {1, 1, 1, 1});  // one pixel wide, over the ground
  struct Case {
    int asked, kept, sceneWidth, sceneHeight;
  };
  for (QualityLevel level : {QualityLevel::Medium, QualityLevel::High}) {
    renderer_->SetQuality(level);
    renderer_->SetRenderScale(100);
    const Image full = Shoot(list_, overlay);
    const RedPixels fullRed = FindRed(full);
    ASSERT_GT(fullRed.count, 200);
    for (Case c : {Case{50, 50, 160, 90}, Case{100, 100, 320, 180}, Case{75, 75, 240, 135}, Case{10, 50, 160, 90},
                   Case{250, 100, 320, 180}}) {
      SCOPED_TRACE(std::string(QualityName(level)) + " at " + std::to_string(c.asked) + " %");
      renderer_->SetRenderScale(c.asked);
      EXPECT_EQ(renderer_->RenderScale(), c.kept);
      const Image shot = Shoot(list_, overlay);
      EXPECT_EQ(renderer_->LastFrame().sceneWidth, c.sceneWidth);
      EXPECT_EQ(renderer_->LastFrame().sceneHeight, c.sceneHeight);
      ASSERT_EQ(shot.width, kWidth);
      ASSERT_EQ(shot.height, kHeight);
      // Stretched over the window: the box where it was and as big, not in a corner.
      const RedPixels red = FindRed(shot);
      EXPECT_NEAR(red.count, fullRed.count, fullRed.count * 0.15f);
      EXPECT_NEAR(red.meanX, fullRed.meanX, 3.0f);
      if (c.kept < 100) {
        EXPECT_NE(shot.rgb, full.rgb) << "the world was drawn at full size";
      }
      // The line is drawn after the stretch: one column white, its neighbours the ground.
      for (int y = 125; y < 165; y += 10) {
        EXPECT_FALSE(Differs(shot.At(100, y), {1, 1, 1}));
        EXPECT_TRUE(Differs(shot.At(99, y), {1, 1, 1}, 0.2f));
        EXPECT_TRUE(Differs(shot.At(101, y), {1, 1, 1}, 0.2f));
      }
    }
  }
}

TEST_F(RendererTest, StaleAndMissingHandlesDrawNothing) {
  MeshId gone = renderer_->CreateMesh(Shapes::Box());
  renderer_->DestroyMesh(gone);
  list_.items.clear();
  list_.Add(gone, red_, Mat4::Identity());
  list_.Add(MeshId{999}, red_, Mat4::Identity());
  list_.Add(box_, MaterialId{999}, Mat4::Identity());
  list_.Add(box_, MaterialId{}, Mat4::Identity());
  OverlayBatch overlay;
  TextureId freed = renderer_->CreateTexture(1, 1, std::array<uint8_t, 4>{9, 9, 9, 255}.data());
  renderer_->DestroyTexture(freed);
  overlay.AddImage({0, 0, 50, 50}, freed);
  Image shot = Shoot(list_, overlay);
  EXPECT_EQ(renderer_->LastFrame().itemsDrawn, 0);
  EXPECT_GT(shot.At(10, 10).z, 0.5f) << "freed texture drew over the sky";
  EXPECT_FALSE(renderer_->CreateMesh(MeshData{}).Valid());
  EXPECT_FALSE(renderer_->CreateTexture(0, 4, nullptr).Valid());
}

TEST_F(RendererTest, ScreenshotAskedBetweenFramesTakesTheNextFrame) {
  std::string path = TempPath("next.png");
  bool reported = false, ok = false;
  renderer_->Screenshot(path, [&](bool written, const std::string&) {
    reported = true;
    ok = written;
  });
  OverlayBatch overlay;
  overlay.AddRect({0, 0, kWidth, kHeight}, {1, 0, 1, 1});
  renderer_->Render(list_, overlay);
  renderer_->Present();
  renderer_->WaitForScreenshots();
  EXPECT_FALSE(reported) << "the callback must wait for the main thread";
  MainThreadQueue::Main().Drain();
  EXPECT_TRUE(reported);
  EXPECT_TRUE(ok);
  Image shot = LoadPng(path);
  ASSERT_EQ(shot.width, kWidth);
  EXPECT_FALSE(Differs(shot.At(5, 5), {1, 0, 1}));
}

// The warm-up draws through the 3D passes behind the splash: it ends, and the frame
// drawn after it is the frame drawn without it (nothing left behind, no state changed).
TEST_F(RendererTest, WarmUpEndsAndLeavesTheNextFrameAsItWas) {
  AddBox({0, 1, 0}, red_);
  OverlayBatch overlay;
  overlay.AddText("Kerbline", {14, 14}, 18, {1, 1, 1, 1});
  Image before = Shoot(list_, overlay);
  int steps = 0;
  while (renderer_->WarmUpStep()) ASSERT_LT(++steps, 40) << "the warm-up never ends";
  EXPECT_FALSE(renderer_->WarmUpStep());
  Image after = Shoot(list_, overlay);
  ASSERT_EQ(after.rgb.size(), before.rgb.size());
  EXPECT_EQ(after.rgb, before.rgb);
}

TEST_F(RendererTest, FrameStatsOverlayDrawsWhenTurnedOn) {
  Image off = Shoot(list_);
  renderer_->SetFrameStatsVisible(true);
  Image on = Shoot(list_);
  int changed = 0;
  for (int y = 4; y < 24; ++y)
    for (int x = 4; x < 120; ++x) changed += Differs(on.At(x, y), off.At(x, y)) ? 1 : 0;
  EXPECT_GT(changed, 200);
}

}  // namespace
}  // namespace kl::test
