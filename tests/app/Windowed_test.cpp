#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AdOverlay.h"
#include "app/UiDrawer.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/render/OverlayBatch.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/VirtualDisplay.h"
#include "tests/platform/render/GlFixture.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using kl::test::Colours;
using kl::test::Image;

// Share of pixels inside the rect that changed by more than a little.
double ChangedShare(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
  int changed = 0, total = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++total) changed += kl::test::Differs(a.At(x, y), b.At(x, y), 0.05f) ? 1 : 0;
  return total ? static_cast<double>(changed) / total : 0;
}

// Runs the real program with a script in a fresh data folder.
class ProgramRun : public ::testing::Test {
 protected:
  // The program's own parts are checked for leaks in-process by the tests below and the
  // renderer's; the run leaves out what the window's drivers keep.
  int Play(const std::string& script, const std::string& flags = {}) {
    run_ = kl::test::PlayScript(dir_, script, flags, true);
    return run_.exitCode;
  }

  std::string Output() const { return run_.out + run_.err; }

  kl::test::ScratchFolder scratch_{"kerbline-windowed"};
  const fs::path& dir_ = scratch_.path();
  kl::test::ProgramOutcome run_;
};

// The same in a window, on a private X server when there is no display.
class Windowed : public ProgramRun {
 protected:
  void SetUp() override {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // Tests must not depend on, or make noise through, the machine's sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    display_ = kl::VirtualDisplay::Ensure(1280, 720);
    if (!display_) GTEST_SKIP() << "no X server and no Xvfb";
  }

  std::unique_ptr<kl::VirtualDisplay> display_;
};

using HeadlessTouch = ProgramRun;

TEST_F(HeadlessTouch, TapsLandOnA1280x720ScreenAndShotsAreRefused) {
  // Pause at the button's centre, then Resume in the middle of the panel.
  EXPECT_EQ(Play("load Game Play\n"
                 "frames 2\n"
                 "touch 1216 100\n"
                 "frames 2\n"
                 "expect-active Canvas/Pause Panel\n"
                 "touch 640 346\n"
                 "frames 2\n"
                 "expect-inactive Canvas/Pause Panel\n"
                 "touch 5 700\n",  // nothing there: not an error
                 "--headless --ads empty"),
            0)
      << Output();
  EXPECT_EQ(Play("screenshot shot.png\n", "--headless"), 2);
  EXPECT_NE(Output().find("screenshot: not available headless"), std::string::npos) << Output();
}

TEST_F(Windowed, PauseButtonPressedOnScreenOpensThePausePanel) {
  const fs::path before = dir_ / "before.png", after = dir_ / "after.png";
  // The pause button's centre on a 1280x720 window; the touch goes through the interface.
  // No advert fills, so the pause panel is what the second shot shows.
  ASSERT_EQ(Play("load Game Play\n"
                 "frames 20\n"
                 "screenshot " + before.string() + "\n"
                 "frames 2\n"
                 "touch 1216 100\n"
                 "frames 5\n"
                 "expect-active Canvas/Pause Panel\n"
                 "screenshot " + after.string() + "\n"
                 "frames 2\n",
                 "--ads empty"),
            0)
      << Output();
  Image a = kl::test::LoadPng(before), b = kl::test::LoadPng(after);
  ASSERT_EQ(a.width, 1280) << Output();
  ASSERT_EQ(b.width, 1280);
  ASSERT_EQ(a.height, 720);
  EXPECT_GT(Colours(a), 20u) << "first frame looks blank";
  EXPECT_GT(Colours(b), 20u) << "second frame looks blank";
  // The panel's title and buttons sit in the middle of the screen; the corners keep the HUD.
  EXPECT_GT(ChangedShare(a, b, 440, 180, 840, 560), 0.5);
}

// Quitting at once, while the levels' worlds are still being made off the main thread:
// the worker is stopped before anything it writes goes (ThreadSanitizer fails this run
// through the exit code when it is not).
TEST_F(Windowed, QuitBeforeAnyLevelIsBuiltIsClean) {
  EXPECT_EQ(Play("frames 1\n", "--ads empty"), 0) << Output();
}

TEST_F(Windowed, ScreenshotFlagWritesTheLastFrame) {
  const fs::path shot = dir_ / "last.png";
  ASSERT_EQ(Play("frames 10\n", "--scene 'Game Play' --screenshot " + shot.string()), 0) << Output();
  Image png = kl::test::LoadPng(shot);
  ASSERT_EQ(png.width, 1280);
  EXPECT_GT(Colours(png), 20u);
}

// A scene started from the command line is built as one reached by playing: level 1's
// street, buildings and ground, the same picture as after a `load` from the splash.
TEST_F(Windowed, SceneGivenOnTheCommandLineLooksAsWhenReachedByPlaying) {
  kl::test::ScratchFolder other{"kerbline-windowed"};
  const fs::path direct = dir_ / "direct.png", played = other.path() / "played.png";
  const std::string shoot = "frames 30\nscreenshot ";
  const std::string flags = "--seed 1 --ads empty";
  ASSERT_EQ(Play(shoot + direct.string() + "\nframes 2\n", flags + " --scene 'Game Play'"), 0) << Output();
  EXPECT_EQ(Output().find("no road texture"), std::string::npos) << Output();
  kl::test::ProgramOutcome byPlaying =
      kl::test::PlayScript(other.path(), "load Game Play\n" + shoot + played.string() + "\nframes 2\n", flags, true);
  ASSERT_EQ(byPlaying.exitCode, 0) << byPlaying.out << byPlaying.err;
  Image a = kl::test::LoadPng(direct), b = kl::test::LoadPng(played);
  ASSERT_EQ(a.width, 1280);
  ASSERT_EQ(b.width, 1280);
  // Real frame times move the traffic a little between the two runs, nothing more.
  EXPECT_LT(ChangedShare(a, b, 0, 0, 1280, 720), 0.05);
}

TEST_F(Windowed, AdvertCoversTheScreenUntilItsCloseButtonIsPressed) {
  const fs::path shown = dir_ / "advert.png", closed = dir_ / "closed.png";
  // Each pause asks for an interstitial; the first one starts the network, so the
  // second, three seconds on, finds one loaded. Windowed it stays up until the close
  // button in the top right corner is pressed, and a press elsewhere (over the pause
  // panel's Resume button) does not reach the game. The game's clock stands still
  // under the advert, so the script counts frames there, not seconds.
  ASSERT_EQ(Play("load Game Play\n"
                 "frames 5\n"
                 "touch 1216 100\n"
                 "frames 3\n"
                 "touch 640 360\n"
                 "wait 3\n"
                 "touch 1216 100\n"
                 "frames 30\n"
                 "screenshot " + shown.string() + "\n"
                 "touch 640 360\n"
                 "frames 3\n"
                 "touch 1236 44\n"
                 "frames 5\n"
                 "expect-active Canvas/Pause Panel\n"
                 "screenshot " + closed.string() + "\n"
                 "frames 2\n",
                 "--trace"),
            0)
      << Output();
  const std::string out = Output();
  const size_t open = out.find("ad: second-network open video");
  const size_t close = out.find("ad: second-network close video finished");
  ASSERT_NE(open, std::string::npos) << out;
  ASSERT_NE(close, std::string::npos) << out;
  EXPECT_LT(open, close);
  Image ad = kl::test::LoadPng(shown), after = kl::test::LoadPng(closed);
  ASSERT_EQ(ad.width, 1280) << out;
  ASSERT_EQ(after.width, 1280) << out;
  // Full screen and above everything: the level's sky no longer shows at the top.
  const kl::Vec3 corner = ad.At(40, 300);
  EXPECT_LT(corner.x + corner.y + corner.z, 3 * 0.25f);
  EXPECT_GT(ChangedShare(ad, after, 0, 0, 1280, 720), 0.5);
}

// ---- the parts the window draws with, checked without a display ----

bool Same(kl::OverlayRect a, kl::OverlayRect b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(AdOverlayLayout, BannersTakeTheirSlotsScaledWithTheScreenHeight) {
  using kl::ads::AdPosition;
  using kl::ads::AdSize;
  struct Case {
    float width, height;
    AdPosition position;
    AdSize size;
    kl::OverlayRect want;
  };
  const Case cases[] = {
      {1280, 720, AdPosition::Top, AdSize::Banner(), {480, 0, 320, 50}},
      {1280, 720, AdPosition::BottomRight, AdSize::Banner(), {960, 670, 320, 50}},
      {1280, 720, AdPosition::Bottom, AdSize::SmartBanner(), {0, 670, 1280, 50}},
      {1920, 1080, AdPosition::TopLeft, AdSize::Banner(), {0, 0, 480, 75}},
      {1920, 1080, AdPosition::Center, AdSize::SmartBanner(), {0, 503, 1920, 75}},
  };
  kl::ads::SimulatedAdNetwork network;
  kl::app::AdOverlay overlay(network);
  for (const Case& c : cases) {
    overlay.SetScreenSize(c.width, c.height);
    kl::OverlayRect got = overlay.BannerRect({"admob", "unit", c.position, c.size});
    EXPECT_TRUE(Same(got, c.want)) << c.width << "x" << c.height << " " << kl::ads::AdPositionName(c.position)
                                   << ": " << got.x << "," << got.y << " " << got.width << "x" << got.height;
  }
  // No advert up: even a press where its close button would be is the game's.
  const kl::OverlayRect close = overlay.CloseButton();
  EXPECT_FALSE(overlay.Press({close.x + close.width / 2, close.y + close.height / 2}));
}

TEST(UiDrawer, TextSitsInItsRectByAlignmentOverItsShadow) {
  auto text = kl::TextRenderer::Open(nullptr);
  if (!text) GTEST_SKIP() << "no DejaVu font";
  const kl::Vec2 size = text->Measure("Pause", 24);
  const kl::Rect rect{100, 50, 200, 80};
  struct Case {
    kl::TextAnchor anchor;
    kl::Vec2 want;
  };
  const Case cases[] = {
      {kl::TextAnchor::UpperLeft, {100, 50}},
      {kl::TextAnchor::MiddleCenter, {std::round(100 + (200 - size.x) / 2), std::round(50 + (80 - size.y) / 2)}},
      {kl::TextAnchor::LowerRight, {std::round(300 - size.x), std::round(130 - size.y)}},
  };
  for (const Case& c : cases) {
    kl::OverlayBatch batch;
    kl::app::UiDrawer drawer(batch, text.get());
    drawer.DrawText({rect, "Pause", 24, kl::Color::White(), c.anchor});
    ASSERT_EQ(batch.Items().size(), 2u);
    const auto& shadow = batch.Items()[0];
    const auto& label = batch.Items()[1];
    EXPECT_EQ(label.rect.x, c.want.x) << static_cast<int>(c.anchor);
    EXPECT_EQ(label.rect.y, c.want.y) << static_cast<int>(c.anchor);
    EXPECT_GT(shadow.rect.x, label.rect.x);  // drawn first, so underneath, and offset
    EXPECT_LT(shadow.color.x, 0.1f);
  }
}

TEST(UiDrawer, VerticalFillShowsTheBottomOrTopShareAndTurnsAreKept) {
  kl::OverlayBatch batch;
  kl::app::UiDrawer drawer(batch, nullptr);
  const kl::Rect rect{10, 20, 100, 200};
  drawer.DrawImage({rect, {}, kl::Color::White(), kl::Image::FillMethod::Vertical, 0.25f, false, 0, {}});
  drawer.DrawImage({rect, {}, kl::Color::White(), kl::Image::FillMethod::Vertical, 0.25f, true, 0, {}});
  drawer.DrawImage({rect, {}, kl::Color::White(), kl::Image::FillMethod::Vertical, 0, false, 0, {}});
  drawer.DrawRect({rect, kl::Color::White(), 30, {60, 120}});
  drawer.DrawText({rect, "no font", 24, kl::Color::White(), kl::TextAnchor::MiddleCenter});
  ASSERT_EQ(batch.Items().size(), 3u);  // an empty fill and text without a font draw nothing
  EXPECT_TRUE(Same(batch.Items()[0].rect, {10, 170, 100, 50}));
  EXPECT_TRUE(Same(batch.Items()[1].rect, {10, 20, 100, 50}));
  EXPECT_EQ(batch.Items()[2].rotation, 30);
  EXPECT_EQ(batch.Items()[2].pivot.x, 60);
}

}  // namespace
