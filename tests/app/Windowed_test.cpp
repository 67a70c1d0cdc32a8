#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

struct Png {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // top row first

  const unsigned char* At(int x, int y) const {
    return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
  }
};

Png Load(const fs::path& path) {
  Png png;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 3);
  if (!data) return {};
  png.rgb.assign(data, data + static_cast<size_t>(png.width) * png.height * 3);
  stbi_image_free(data);
  return png;
}

// Distinct colours among a sparse grid of samples: a blank or single-colour frame has one.
size_t Colours(const Png& png) {
  std::vector<int> seen;
  for (int y = 0; y < png.height; y += 16)
    for (int x = 0; x < png.width; x += 16) {
      const unsigned char* p = png.At(x, y);
      int key = p[0] << 16 | p[1] << 8 | p[2];
      if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
    }
  return seen.size();
}

// Share of pixels inside the rect that changed by more than a little.
double ChangedShare(const Png& a, const Png& b, int x0, int y0, int x1, int y1) {
  int changed = 0, total = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++total) {
      const unsigned char *p = a.At(x, y), *q = b.At(x, y);
      for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - q[c]) > 12) {
          ++changed;
          break;
        }
    }
  return total ? static_cast<double>(changed) / total : 0;
}

// Runs the real program in a window on a private X server, with a script.
class Windowed : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // Tests must not depend on, or make noise through, the machine's sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    display_ = kl::VirtualDisplay::Ensure(1280, 720);
    if (!display_) GTEST_SKIP() << "no X server and no Xvfb";
    char tmpl[] = "/tmp/kerbline-windowed-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  int Play(const std::string& script, const std::string& flags = {}) {
    fs::path file = dir_ / "script.txt";
    std::ofstream(file) << script;
    std::string cmd = std::string(KERBLINE_BINARY) + " --data-dir " + (dir_ / "data").string() + " --script " +
                      file.string() + " " + flags + " > " + (dir_ / "out.txt").string() + " 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Output() const {
    std::ifstream in(dir_ / "out.txt");
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::unique_ptr<kl::VirtualDisplay> display_;
  fs::path dir_;
};

TEST_F(Windowed, PauseButtonPressedOnScreenOpensThePausePanel) {
  const fs::path before = dir_ / "before.png", after = dir_ / "after.png";
  // The pause button's centre on a 1280x720 window; the touch goes through the interface.
  // No advert fills, so the pause panel is what the second shot shows.
  ASSERT_EQ(Play("load Game Play\n"
                 "frames 20\n"
                 "screenshot " + before.string() + "\n"
                 "frames 2\n"
                 "touch 1216 86\n"
                 "frames 5\n"
                 "expect-active Canvas/Pause Panel\n"
                 "screenshot " + after.string() + "\n"
                 "frames 2\n",
                 "--ads empty"),
            0)
      << Output();
  Png a = Load(before), b = Load(after);
  ASSERT_EQ(a.width, 1280) << Output();
  ASSERT_EQ(b.width, 1280);
  ASSERT_EQ(a.height, 720);
  EXPECT_GT(Colours(a), 20u) << "first frame looks blank";
  EXPECT_GT(Colours(b), 20u) << "second frame looks blank";
  // The panel's title and buttons sit in the middle of the screen; the corners keep the HUD.
  EXPECT_GT(ChangedShare(a, b, 440, 180, 840, 560), 0.5);
}

TEST_F(Windowed, ScreenshotFlagWritesTheLastFrame) {
  const fs::path shot = dir_ / "last.png";
  ASSERT_EQ(Play("frames 10\n", "--screenshot " + shot.string()), 0) << Output();
  Png png = Load(shot);
  ASSERT_EQ(png.width, 1280);
  EXPECT_GT(Colours(png), 20u);
}

TEST_F(Windowed, AdvertCoversTheScreenUntilItsCloseButtonIsPressed) {
  const fs::path shown = dir_ / "advert.png", closed = dir_ / "closed.png";
  // Each pause asks for an interstitial; the first one starts the network, so the
  // second, three seconds on, finds one loaded. Windowed it stays up until the close
  // button in the top right corner is pressed, and a press elsewhere (over the pause
  // panel's Resume button) does not reach the game.
  ASSERT_EQ(Play("frames 5\n"
                 "touch 1216 86\n"
                 "frames 3\n"
                 "touch 640 360\n"
                 "wait 3\n"
                 "touch 1216 86\n"
                 "wait 1\n"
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
  Png ad = Load(shown), after = Load(closed);
  ASSERT_EQ(ad.width, 1280) << out;
  ASSERT_EQ(after.width, 1280) << out;
  // Full screen and above everything: the level's sky no longer shows at the top.
  const unsigned char* corner = ad.At(40, 300);
  EXPECT_LT(corner[0] + corner[1] + corner[2], 3 * 60);
  EXPECT_GT(ChangedShare(ad, after, 0, 0, 1280, 720), 0.5);
}

}  // namespace
