#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/VirtualDisplay.h"
#include "tests/platform/render/GlFixture.h"
#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

class Display : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    display_ = kl::VirtualDisplay::Ensure(1280, 720);
    if (!display_) GTEST_SKIP() << "no X server and no Xvfb";
  }
  // Stores prefs headless (which keeps no window), as a previous session would have.
  void Store(const std::string& prefs) {
    auto run = kl::test::PlayScript(dir_.path(), prefs + "quit\n", "--headless");
    ASSERT_EQ(run.exitCode, 0) << run.out;
  }
  kl::test::ProgramOutcome Window(const std::string& script) {
    return kl::test::PlayScript(dir_.path(), script, "--ads empty", true);
  }

  kl::test::ScratchFolder dir_{"kerbline-display"};
  std::unique_ptr<kl::VirtualDisplay> display_;
};

// The window opens at the size it was left at, and fullscreen fills the desktop; going
// back to a window gives the kept size again, not the desktop's.
TEST_F(Display, TheWindowKeepsItsSizeAndFullscreenFillsTheDesktop) {
  const std::string shot = (dir_.path() / "shot.png").string();
  Store("pref-int Display.Width 1000\npref-int Display.Height 600\n");
  auto windowed = Window("frames 5\nscreenshot " + shot + "\nframes 2\n");
  ASSERT_EQ(windowed.exitCode, 0) << windowed.out << windowed.err;
  kl::test::Image a = kl::test::LoadPng(shot);
  EXPECT_EQ(a.width, 1000);
  EXPECT_EQ(a.height, 600);

  Store("pref-int Display.Fullscreen 1\n");
  auto full = Window("frames 5\nscreenshot " + shot + "\nframes 2\n"
                     "expect-pref Display.Width 1000\n");
  ASSERT_EQ(full.exitCode, 0) << full.out << full.err;
  kl::test::Image b = kl::test::LoadPng(shot);
  EXPECT_EQ(b.width, 1280);  // the virtual desktop's
  EXPECT_EQ(b.height, 720);
}

// The stored render scale holds from the first frame, held to its range, and a step on
// the display page changes the drawing at once; the picture keeps the window's size.
TEST_F(Display, TheStoredRenderScaleHoldsFromTheStartAndAStepShowsAtOnce) {
  const std::string shot = (dir_.path() / "shot.png").string();
  Store("pref-int Display.RenderScale 20\n");
  auto run = kl::test::PlayScript(dir_.path(),
                                  "wait 2\n"
                                  "click Canvas/Settings Panel/Display\n"
                                  "frames 12\n"
                                  "expect-text \"Canvas/Display Panel/Render Scale/Value\" \"50 %\"\n"
                                  "screenshot " + shot + "\n"
                                  "frames 2\n"
                                  "click \"Canvas/Display Panel/Render Scale/Up\"\n"
                                  "frames 2\n"
                                  "expect-pref Display.RenderScale 60\n",
                                  "--ads empty --trace", true);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const size_t half = run.out.find("log: render: world at 50 %");
  EXPECT_NE(half, std::string::npos) << run.out;
  EXPECT_NE(run.out.find("log: render: world at 60 %", half), std::string::npos) << run.out;
  kl::test::Image a = kl::test::LoadPng(shot);
  EXPECT_EQ(a.width, 1280);
  EXPECT_EQ(a.height, 720);
}

}  // namespace
