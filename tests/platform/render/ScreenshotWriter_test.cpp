/*
 * Submits raw RGBA pixels to be written as PNG files, then reads the files back or counts the
 * reported failures. Callbacks run only when the main-thread queue is drained, so a test that
 * wants them calls Submit, WaitForAll and Drain in that order. The pixels are made by hand, so no
 * window or renderer is needed.
 */
#include "platform/render/ScreenshotWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/MainThreadQueue.h"
#include "tests/platform/render/GlFixture.h"

namespace kl {
namespace {

class ScreenshotWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(test::TempDir()); }
  void TearDown() override { std::filesystem::remove_all(test::TempDir()); }
  static std::filesystem::path TempDir() { return test::TempDir(); }
};

TEST_F(ScreenshotWriterTest, WritesTopRowFirstAndOpaque) {
  // Two rows as glReadPixels gives them: bottom (red, see-through) first, then top (blue).
  std::vector<uint8_t> pixels = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 0, 0, 255, 255};
  std::string path = (TempDir() / "flip.png").string();
  // Outlives the writer's block because the callback refers to it and runs in Drain, after the
  // writer is gone.
  std::vector<std::pair<bool, std::string>> done;
  {
    ScreenshotWriter writer;
    writer.Submit(path, 2, 2, pixels, [&](bool ok, const std::string& p) { done.push_back({ok, p}); });
    writer.WaitForAll();
    EXPECT_TRUE(done.empty()) << "completion must come through the main-thread queue";
  }
  MainThreadQueue::Main().Drain();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_TRUE(done[0].first);
  EXPECT_EQ(done[0].second, path);
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));

  test::Image image = test::LoadPng(path);
  ASSERT_EQ(image.width, 2);
  // Blue was given second and is now on top. Red keeps its full strength although its alpha was 0.
  EXPECT_EQ(image.At(0, 0), (Vec3{0, 0, 1}));
  EXPECT_EQ(image.At(1, 1), (Vec3{1, 0, 0}));
}

TEST_F(ScreenshotWriterTest, ReportsFailuresWithoutWritingAnything) {
  struct Case {
    std::string path;
    int width, height;
    size_t bytes;
  };
  std::string good = (TempDir() / "bad.png").string();
  // Each case has one fault. The first has the right 4 bytes but no folder, the second needs 2 x 2
  // x 4 = 16 bytes and gets 4, and in the third 0 bytes do match 0 x 0, so a size comparison alone
  // would let it through.
  const Case cases[] = {
      {(TempDir() / "no_such_dir" / "x.png").string(), 1, 1, 4},  // cannot open
      {good, 2, 2, 4},                                             // too few pixels
      {good, 0, 0, 0},                                             // empty image
  };
  // A plain int is enough, since the callbacks change it inside Drain, on this thread.
  int failures = 0;
  ScreenshotWriter writer;
  for (const Case& c : cases)
    writer.Submit(c.path, c.width, c.height, std::vector<uint8_t>(c.bytes, 7),
                  [&](bool ok, const std::string&) { failures += ok ? 0 : 1; });
  writer.WaitForAll();
  MainThreadQueue::Main().Drain();
  EXPECT_EQ(failures, 3);
  EXPECT_FALSE(std::filesystem::exists(good));
}

TEST_F(ScreenshotWriterTest, DestructorFinishesQueuedWork) {
  std::vector<std::string> paths;
  {
    // Without WaitForAll, only the writer's destructor at the end of this block ensures that the
    // files are complete before they are loaded below.
    ScreenshotWriter writer;
    for (int i = 0; i < 3; ++i) {
      paths.push_back((TempDir() / ("queued" + std::to_string(i) + ".png")).string());
      writer.Submit(paths.back(), 64, 64, std::vector<uint8_t>(64 * 64 * 4, 128));
    }
  }
  for (const std::string& p : paths) EXPECT_EQ(test::LoadPng(p).width, 64) << p;
}

}  // namespace
}  // namespace kl
