#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/VirtualDisplay.h"
#include "tests/platform/render/GlFixture.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using kl::test::Colours;
using kl::test::Image;

// Button centres on the 1280x720 window: each is its anchor on the full-screen panel
// (or on its 640x300 pop-up centred on the screen).
struct At {
  int x, y;
};
constexpr At kPlay{640, 418}, kSettings{640, 518}, kSettingsDone{640, 542};
constexpr At kGoldStore{819, 662}, kGoldStoreClose{640, 465}, kSelect{1126, 662};
constexpr At kCard{640, 324}, kNextCard{1024, 324}, kPreviousCard{256, 324}, kNoticeOk{640, 450};
constexpr At kPause{1216, 100}, kResume{640, 346};

std::string Touch(At at) { return "touch " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n"; }

double ChangedShare(const Image& a, const Image& b) {
  int changed = 0, total = 0;
  for (int y = 0; y < a.height; y += 2)
    for (int x = 0; x < a.width; x += 2, ++total) changed += kl::test::Differs(a.At(x, y), b.At(x, y), 0.05f) ? 1 : 0;
  return total ? static_cast<double>(changed) / total : 0;
}

// Pixels of a clearly red surface (the first vehicle's body) in a box, every other one.
int RedPixels(const Image& png, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      const kl::Vec3 c = png.At(x, y);
      n += c.x > 0.5f && c.x > c.y + 0.3f && c.x > c.z + 0.3f ? 1 : 0;
    }
  return n;
}

float Brightness(const Image& png, int x0, int y0, int x1, int y1) {
  float sum = 0;
  int n = 0;
  for (int y = y0; y < y1; y += 4)
    for (int x = x0; x < x1; x += 4, ++n) {
      kl::Vec3 c = png.At(x, y);
      sum += c.x + c.y + c.z;
    }
  return n ? sum / static_cast<float>(n) : 0;
}

// The program in a window on a private X server when there is no display; the shots
// stay in a folder the test prints, to be looked at.
class MenuWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    display_ = kl::VirtualDisplay::Ensure(1280, 720);
    if (!display_) GTEST_SKIP() << "no X server and no Xvfb";
    char tmpl[] = "/tmp/kerbline-menu-window-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }

  int Play(const std::string& script, const std::string& flags = "") {
    run_ = kl::test::PlayScript(dir_, script, "--ads empty --trace" + flags, true);
    return run_.exitCode;
  }

  std::string Output() const { return run_.out + run_.err; }

  // A shot, then two frames so what follows does not land in it.
  std::string Shot(const std::string& name) {
    shots_.push_back(dir_ / (name + ".png"));
    return "screenshot " + shots_.back().string() + "\nframes 2\n";
  }

  std::unique_ptr<kl::VirtualDisplay> display_;
  fs::path dir_;
  std::vector<fs::path> shots_;
  kl::test::ProgramOutcome run_;
};

TEST_F(MenuWindow, MouseRoadThroughEveryPanelShowsEachOne) {
  // Built step by step: the shots are numbered in the order they are taken.
  std::string s = "frames 1\n" + Shot("00-splash");
  s += "wait 2\n";
  // A first run opens the settings panel by itself, over the main menu.
  s += "expect-active Canvas/Main Menu\nexpect-active Canvas/Settings Panel\n" + Shot("01-settings-first-run");
  s += Touch(kSettingsDone) + "frames 20\nexpect-inactive Canvas/Settings Panel\n";
  s += Shot("02-main-menu");
  s += Touch(kSettings) + "frames 20\nexpect-active Canvas/Settings Panel\n";
  s += Shot("03-settings");
  s += Touch(kSettingsDone) + "frames 20\nexpect-inactive Canvas/Settings Panel\n";
  s += Touch(kPlay) + "frames 5\nexpect-active Canvas/Vehicle Selection\n";
  s += Shot("04-garage");
  s += Touch(kGoldStore) + "frames 20\nexpect-active Canvas/Vehicle Selection/Gold Store\n";
  s += Shot("05-gold-store");
  s += Touch(kGoldStoreClose) + "frames 20\nexpect-inactive Canvas/Vehicle Selection/Gold Store\n";
  s += Touch(kSelect) + "frames 5\nexpect-active Canvas/Level Selection\n";
  s += Shot("06-level-selection");
  s += Touch(kNextCard) + "frames 5\n";
  s += Shot("07-level-selection-locked");
  s += Touch(kCard) + "frames 20\nexpect-active Canvas/Level Selection/Level Locked\n";
  s += Shot("08-locked-notice");
  s += Touch(kNoticeOk) + "frames 20\nexpect-inactive Canvas/Level Selection/Level Locked\n";
  s += Touch(kPreviousCard) + "frames 5\n";
  s += Touch(kCard) + "wait 2\nexpect-active Game Manager\nexpect-active Vehicles/Vehicle 1\n";
  s += Shot("09-level");
  s += Touch(kPause) + "frames 5\nexpect-active Canvas/Pause Panel\n";
  s += Shot("10-pause");
  s += Touch(kResume) + "frames 5\nexpect-inactive Canvas/Pause Panel\n";
  // The driving bot (the run has --bot) plays the level on from where the pause left it.
  s += "wait 40\nexpect-active Canvas/Level Complete\nwait 3\n";
  s += Shot("11-level-complete");
  ASSERT_EQ(Play(s, " --bot"), 0) << Output();
  std::cout << "menu window shots: " << dir_.string() << "\n";

  std::vector<Image> images;
  for (const fs::path& shot : shots_) {
    images.push_back(kl::test::LoadPng(shot));
    const Image& png = images.back();
    ASSERT_EQ(png.width, 1280) << shot;
    ASSERT_EQ(png.height, 720) << shot;
    EXPECT_GT(Colours(png), 20u) << shot << " looks blank";
    if (images.size() > 1) {
      EXPECT_GT(ChangedShare(images[images.size() - 2], png), 0.02) << shot << " is the one before";
    }
  }
  // The locked level's card is shaded over; level 1's is not.
  EXPECT_LT(Brightness(images[7], 440, 184, 840, 464), 0.8f * Brightness(images[6], 440, 184, 840, 464));
  // The red first vehicle's picture, drawn from its model, on the garage's detail panel
  // and beside the level-complete figures (a stand-in silhouette is white on grey).
  EXPECT_GT(RedPixels(images[4], 880, 56, 1118, 158), 300) << "no vehicle picture on the detail panel";
  EXPECT_GT(RedPixels(images[11], 254, 280, 514, 440), 600) << "no vehicle picture on the level-complete panel";
}

TEST_F(MenuWindow, KeyboardRoadFromTheMenuIntoALevel) {
  // Return moves each menu screen on and the arrows browse the garage; in the level the
  // first arrow selects the pause button and Return presses it.
  const std::string script =
      "pref-int ShowSettingDialogue 1\n"
      "wait 2\n"
      "expect-active Canvas/Main Menu\n"
      "expect-inactive Canvas/Settings Panel\n"
      "key return\nframes 5\n"
      "expect-active Canvas/Vehicle Selection\n"
      "expect-text \"Canvas/Vehicle Selection/Vehicle Name\" City Hatch\n"
      "key right\nframes 2\n"
      "expect-text \"Canvas/Vehicle Selection/Vehicle Name\" Rally Pickup\n"
      "key left\nframes 2\n"
      "expect-text \"Canvas/Vehicle Selection/Vehicle Name\" City Hatch\n"
      "key return\nframes 5\n"
      "expect-active Canvas/Level Selection\n"
      "key return\nwait 2\n"
      "expect-active Game Manager\n"
      "expect-pref Level 1\n"
      "key down\nframes 2\nkey return\nframes 5\n"
      "expect-active Canvas/Pause Panel\n";
  ASSERT_EQ(Play(script), 0) << Output();
  EXPECT_NE(Output().find("event: Level 1 start with car 1"), std::string::npos) << Output();
}

}  // namespace
