/*
 * Turns strings into textures of white text and keeps them for reuse. Get looks a string up by
 * size and text; on a miss it opens the font size if needed, measures the text, draws it line by
 * line and stores the texture. EndFrame advances the frame count and drops images that have gone
 * unused too long, so it should run once a frame. Without a texture store, Measure still works but
 * Get returns null.
 */
#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/engine/Log.h"

namespace kl {

namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    // The last line is added even when empty, so the result always has at least one entry and
    // "a\n" gives two. Measure relies on this when it subtracts one from the count.
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

bool CanOpen(const std::string& path) {
  // Opened only as a test and closed again; FontFor opens the sizes really used.
  TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
  if (!font) return false;
  TTF_CloseFont(font);
  return true;
}

}  // namespace

std::unique_ptr<TextRenderer> TextRenderer::Open(TextureStore* textures, std::string_view fontPath) {
  if (TTF_Init() != 0) {
    LogError(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    return nullptr;
  }
  std::string path(fontPath);
  if (!CanOpen(path)) {
    LogWarning("text: cannot open font " + path + ", trying " + kFallbackFont);
    path = kFallbackFont;
    if (!CanOpen(path)) {
      LogError(std::string("text: no font could be opened (install fonts-dejavu-core): ") +
               TTF_GetError());
      TTF_Quit();
      return nullptr;
    }
  }
  return std::unique_ptr<TextRenderer>(new TextRenderer(std::move(path), textures));
}

TextRenderer::TextRenderer(std::string path, TextureStore* textures)
    : path_(std::move(path)), textures_(textures) {}

TextRenderer::~TextRenderer() {
  if (textures_)
    for (auto& [key, entry] : cache_) textures_->DestroyTexture(entry.image.texture);
  // Fonts must be closed before TTF_Quit shuts the library down. The texture store must still be
  // alive for the loop above.
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* TextRenderer::FontFor(int pixelSize) {
  // Sizes outside the range share the font at its limit, so 0 uses size 1 and 900 uses 512.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
  if (!font) {
    LogError(std::string("text: cannot open font size ") + std::to_string(pixelSize) + ": " +
             TTF_GetError());
    return nullptr;
  }
  fonts_[pixelSize] = font;
  return font;
}

Vec2 TextRenderer::Measure(std::string_view text, int pixelSize) {
  TTF_Font* font = FontFor(pixelSize);
  if (!font || text.empty()) return {};
  auto lines = SplitLines(text);
  int width = 0;
  for (std::string_view line : lines) {
    int w = 0, h = 0;
    // Copied into a string because a view into the text has no terminating null at the line's end.
    if (!line.empty() && TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) == 0)
      width = std::max(width, w);
  }
  // One full font height plus a line skip for each further line: with height 20 and skip 22, three
  // lines take 64 pixels.
  int height = TTF_FontHeight(font) + TTF_FontLineSkip(font) * static_cast<int>(lines.size() - 1);
  return {static_cast<float>(width), static_cast<float>(height)};
}

const TextRenderer::Image* TextRenderer::Get(std::string_view text, int pixelSize) {
  if (!textures_ || text.empty()) return nullptr;
  // The separator keeps size and text apart; without it size 1 with "2x" and size 12 with "x"
  // would both be "12x".
  std::string key = std::to_string(pixelSize) + '\x1f' + std::string(text);
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.image;
  }
  TTF_Font* font = FontFor(pixelSize);
  if (!font) return nullptr;
  Vec2 size = Measure(text, pixelSize);
  // Text made only of newlines measures 0 wide, so at least one pixel is kept for a usable
  // texture.
  int width = std::max(1, static_cast<int>(size.x));
  int height = std::max(1, static_cast<int>(size.y));
  // White text on clear; each line blitted into one RGBA image so the layout matches Measure.
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  int y = 0;
  for (std::string_view line : SplitLines(text)) {
    if (!line.empty()) {
      SDL_Surface* rendered =
          TTF_RenderUTF8_Blended(font, std::string(line).c_str(), SDL_Color{255, 255, 255, 255});
      SDL_Surface* converted =
          rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
      if (converted) {
        // Clamped so that a surface larger than the measured size cannot write past the image.
        int rows = std::min(converted->h, height - y);
        int cols = std::min(converted->w, width);
        // Copied row by row because the surface's rows are pitch bytes apart, which may include
        // padding.
        for (int r = 0; r < rows; ++r)
          std::memcpy(&rgba[(static_cast<size_t>(y + r) * width) * 4],
                      static_cast<const uint8_t*>(converted->pixels) + r * converted->pitch,
                      static_cast<size_t>(cols) * 4);
      } else {
        LogError(std::string("text: cannot render a string: ") + TTF_GetError());
      }
      SDL_FreeSurface(converted);
      SDL_FreeSurface(rendered);
    }
    // Empty or failed lines advance too, keeping later lines where Measure counted them.
    y += TTF_FontLineSkip(font);
  }
  TextureId texture = textures_->CreateTexture(width, height, rgba.data());
  if (!texture.Valid()) return nullptr;
  Entry& entry = cache_[key];
  entry.image = {texture, width, height};
  entry.lastUsed = frame_;
  // Points into the cache, so it must not be kept past an EndFrame that may erase the entry.
  return &entry.image;
}

void TextRenderer::EndFrame() {
  ++frame_;
  if (!textures_) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // An image used this frame is 1 old here. With a limit of 100, one last used in frame 10 goes
    // when the count reaches 111.
    if (frame_ - it->second.lastUsed > kMaxUnusedFrames) {
      textures_->DestroyTexture(it->second.image.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kl
