#pragma once
// Text with SDL2_ttf and the DejaVu font. Strings are rendered white once, kept as
// textures and tinted when drawn; strings nobody drew for a while are freed, so a
// counter that changes every frame does not pile up textures. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Math.h"
#include "platform/render/TextureStore.h"

typedef struct _TTF_Font TTF_Font;

namespace kl {

class TextRenderer {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kFallbackFont =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Frames a string may go undrawn before its texture is freed.
  static constexpr uint64_t kMaxUnusedFrames = 120;

  struct Image {
    TextureId texture;
    int width = 0;
    int height = 0;
  };

  // Opens `fontPath`, else the bold DejaVu face; null (and a log line) when neither
  // loads. `textures` may be null: then only Measure works, which is all a headless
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

  TextRenderer(std::string path, TextureStore* textures);
  TTF_Font* FontFor(int pixelSize);

  std::string path_;
  TextureStore* textures_;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> cache_;
  uint64_t frame_ = 0;
};

}  // namespace kl
