#pragma once
// Text with SDL2_ttf and the fonts the game ships (share/kerbline/fonts, beside the
// program in the build tree and under the installed prefix alike). Each character is
// drawn by the first font of a chain that has it: DejaVu for Latin, Greek, Cyrillic and
// symbols, WenQuanYi Micro Hei for Chinese, Japanese and Korean, so a player's name shows
// as written and not as boxes. Strings are rendered white once, kept as textures and
// tinted when drawn; strings nobody drew for a while are freed, so a counter that
// changes every frame does not pile up textures. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/TextureStore.h"

typedef struct _TTF_Font TTF_Font;

namespace kl {

class TextRenderer {
 public:
  // Names in the font folder; a path with a folder in it is taken as it is.
  static constexpr const char* kDefaultFont = "DejaVuSans.ttf";
  static constexpr const char* kFallbackFont = "DejaVuSans-Bold.ttf";
  // Tried in order for a character the first font lacks.
  static constexpr const char* kFallbackChain[] = {"wqy-microhei.ttc"};
  // Frames a string may go undrawn before its texture is freed.
  static constexpr uint64_t kMaxUnusedFrames = 120;

  struct Image {
    TextureId texture;
    int width = 0;
    int height = 0;
  };

  // The folder the fonts are in: share/kerbline/fonts in the program's folder or one
  // above it (build/*/app/kerbline, PREFIX/bin/kerbline); empty when there is none.
  static std::string FontFolder();

  // Opens `fontPath`, else the bold DejaVu face, and behind it the fallback chain; null
  // (and a log line) when neither of the first two loads. A missing fallback costs only
  // its characters (a log line says so). `textures` may be null: then only Measure works, which is all a headless
  // layout needs.
  static std::unique_ptr<TextRenderer> Open(TextureStore* textures,
                                            std::string_view fontPath = kDefaultFont);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Size in pixels of `text` drawn at `pixelSize`; lines split at '\n'.
  Vec2 Measure(std::string_view text, int pixelSize);
  // The cached texture of `text`, rendering it on first use; null when it cannot be made.
  const Image* Get(std::string_view text, int pixelSize);
  // Ages the cache; call once per frame.
  void EndFrame();
  size_t CachedCount() const { return cache_.size(); }

 private:
  struct Entry {
    Image image;
    uint64_t lastUsed = 0;
  };

  // A stretch of one line drawn by one font of the chain.
  struct Run {
    TTF_Font* font = nullptr;
    std::string text;
  };

  TextRenderer(std::vector<std::string> paths, TextureStore* textures);
  // The chain at `pixelSize`, opened on first use; empty when the first font fails.
  const std::vector<TTF_Font*>& FontsFor(int pixelSize);
  std::vector<Run> Runs(std::string_view line, const std::vector<TTF_Font*>& fonts) const;
  int LineWidth(std::string_view line, const std::vector<TTF_Font*>& fonts) const;

  std::vector<std::string> paths_;  // the first font, then the fallbacks that opened
  TextureStore* textures_;
  std::map<int, std::vector<TTF_Font*>> fonts_;
  std::unordered_map<std::string, Entry> cache_;
  uint64_t frame_ = 0;
};

}  // namespace kl
