/*
 * Checks measuring, font choice, per-character fallback and the texture cache without a GL
 * context. Get hands each newly drawn image to a store that notes its size and alpha and keeps the
 * id until the renderer gives it back, so the set of ids tells which textures still exist. The
 * store remembers just the latest image, so results must be read before the next Get draws
 * another. It must also outlive the renderer, which frees its textures through it when destroyed.
 */
#include "platform/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>
#include <string>

#include "platform/engine/Log.h"

namespace kl {
namespace {

// Counts textures instead of making them, so the cache can be checked without GL.
class CountingTextures : public TextureStore {
 public:
  // Pixels are four bytes with alpha last, so pixel 2 has its alpha at byte 11. Ids count up and
  // are not reused, which lets a test tell a cached image from a redrawn one by id alone.
  TextureId CreateTexture(int width, int height, const uint8_t* rgba) override {
    lastWidth = width;
    lastHeight = height;
    int lit = 0;
    for (int i = 0; i < width * height; ++i) lit += rgba[i * 4 + 3] > 128 ? 1 : 0;
    lastLitPixels = lit;
    lastAlpha.clear();
    for (int i = 0; i < width * height; ++i) lastAlpha.push_back(rgba[i * 4 + 3]);
    live.insert(next);
    return {next++};
  }
  void DestroyTexture(TextureId id) override { live.erase(id.value); }

  std::set<uint32_t> live;
  uint32_t next = 1;
  int lastWidth = 0, lastHeight = 0, lastLitPixels = 0;
  std::vector<uint8_t> lastAlpha;
};

TEST(TextRenderer, MeasureGrowsWithTextSizeAndLines) {
  auto text = TextRenderer::Open(nullptr);
  ASSERT_NE(text, nullptr);
  Vec2 one = text->Measure("Cash", 20);
  EXPECT_GT(one.x, 20);
  EXPECT_GE(one.y, 20);
  EXPECT_GT(text->Measure("Cash 1000", 20).x, one.x);
  Vec2 big = text->Measure("Cash", 40);
  EXPECT_NEAR(big.x, one.x * 2, one.x * 0.2f);
  Vec2 two = text->Measure("Cash\nGold and more", 20);
  EXPECT_GT(two.y, one.y * 1.6f);
  // The width of several lines is that of the widest, here the second.
  EXPECT_EQ(two.x, text->Measure("Gold and more", 20).x);
  EXPECT_EQ(text->Measure("", 20).x, 0);
  EXPECT_EQ(text->Get("no store", 20), nullptr);
}

TEST(TextRenderer, MissingFontFallsBackToBoldWithALogLine) {
  std::vector<std::string> lines;
  SetLogSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
  auto text = TextRenderer::Open(nullptr, "/nonexistent/font.ttf");
  // The sink holds a reference to the local list, so it is removed before an assertion can leave
  // the test early.
  SetLogSink({});
  ASSERT_NE(text, nullptr);
  EXPECT_GT(text->Measure("x", 16).x, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("DejaVuSans-Bold"), std::string::npos);
}

TEST(TextRenderer, CachesStringsAndFreesTheUnused) {
  CountingTextures store;
  {
    auto text = TextRenderer::Open(&store);
    ASSERT_NE(text, nullptr);
    const TextRenderer::Image* first = text->Get("Level 1", 24);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, static_cast<int>(text->Measure("Level 1", 24).x));
    EXPECT_GT(store.lastLitPixels, 30) << "glyphs rendered as white, opaque pixels";
    EXPECT_EQ(text->Get("Level 1", 24)->texture, first->texture);
    EXPECT_NE(text->Get("Level 1", 12)->texture, first->texture);  // another size
    EXPECT_EQ(store.live.size(), 2u);

    // "Level 1" stays in use; the small one goes once it has been unused long enough.
    for (uint64_t f = 0; f <= TextRenderer::kMaxUnusedFrames; ++f) {
      // Asking again before each EndFrame keeps this entry fresh. The loop ends one frame more
      // than the limit: a limit of 3 would give 4 calls.
      text->Get("Level 1", 24);
      text->EndFrame();
    }
    EXPECT_EQ(text->CachedCount(), 1u);
    EXPECT_EQ(store.live.size(), 1u);
  }
  EXPECT_TRUE(store.live.empty()) << "destroying the renderer frees its textures";
}

TEST(TextRenderer, FontsComeFromTheGamesOwnFolderBesideTheProgram) {
  const std::string folder = TextRenderer::FontFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.find("share/kerbline/fonts"), std::string::npos) << folder;
  // Searching backwards from position 0 can match just at the start, so this is a prefix test.
  EXPECT_NE(folder.rfind("/usr/share/fonts", 0), 0u) << folder;
  for (const char* licence : {"LICENSE-DejaVu.txt", "LICENSE-WenQuanYi.txt"})
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / licence)) << licence;
}

// A font without a character draws the same box for all of them; two different names
// drawn alike would mean the fallback was not used.
TEST(TextRenderer, CharactersTheFirstFontLacksComeFromTheFallback) {
  CountingTextures store;
  auto text = TextRenderer::Open(&store);
  ASSERT_NE(text, nullptr);
  struct Case {
    const char* a;
    const char* b;
  };
  // Both names of a pair have equally many characters, so rows of identical boxes would give
  // identical images.
  const Case cases[] = {{"山田", "太郎"}, {"김민", "준서"}, {"さくら", "ひなた"}, {"Ana 山田", "Ana 太郎"}};
  for (const Case& c : cases) {
    ASSERT_NE(text->Get(c.a, 24), nullptr);
    // Copied because the next Get overwrites it.
    const std::vector<uint8_t> a = store.lastAlpha;
    const int litA = store.lastLitPixels;
    ASSERT_NE(text->Get(c.b, 24), nullptr);
    EXPECT_NE(a, store.lastAlpha) << c.a << " and " << c.b << " drew alike: boxes";
    EXPECT_GT(litA, 40) << c.a;
    EXPECT_GT(text->Measure(c.a, 24).x, 24) << c.a;
  }
  // Broken UTF-8 measures and draws without hanging or reading past the end.
  for (const char* broken : {"\xff\xfe", "ab\xe5", "\xe5\xb1", "\xf0\x9f\x98"})
    EXPECT_GE(text->Measure(broken, 20).x, 0) << broken;
  EXPECT_NE(text->Get("ab\xe5", 20), nullptr);
}

}  // namespace
}  // namespace kl
