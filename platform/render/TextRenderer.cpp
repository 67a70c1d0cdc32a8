/*
 * Turns UTF-8 strings into white textures and measures them with the same layout. Text is split at
 * newlines, each line into runs that share a font, and the run widths add up to the line's. Open
 * picks the font paths and starts SDL_ttf, which the destructor stops again; font chains are
 * opened per pixel size on demand. Get and EndFrame share the frame counter: Get stamps an entry
 * with it, and EndFrame advances it and frees entries whose stamp has grown old.
 */
#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/engine/Log.h"

namespace kl {

namespace {

namespace fs = std::filesystem;

// An empty text gives one empty line, and a trailing newline adds one: "a\n" becomes "a" and "".
// The views point into `text`, which has to outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

bool CanOpen(const std::string& path) {
  TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
  if (!font) return false;
  TTF_CloseFont(font);
  return true;
}

// A name without a folder is looked up in the font folder.
std::string Resolve(std::string_view name) {
  if (fs::path(name).has_parent_path()) return std::string(name);
  std::string folder = TextRenderer::FontFolder();
  return folder.empty() ? std::string(name) : (fs::path(folder) / name).string();
}

// The next character of UTF-8 `text` at `at`, moving `at` past it; a broken sequence
// reads as one U+FFFD per byte, so no text can stall the loop.
uint32_t NextCodepoint(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || at + static_cast<size_t>(extra) >= text.size()) {
    ++at;
    return 0xFFFD;
  }
  // The mask drops the length bits from the lead byte. For C3 A9 extra is 1 and the mask 0x1F,
  // leaving 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
  uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    // `at` still points at the lead here, so a failure skips one byte and the next call starts on
    // the byte after it, which may begin a valid character.
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(at + i) & 0x3F);
  }
  at += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace

std::string TextRenderer::FontFolder() {
  static const std::string folder = [] {
    char* base = SDL_GetBasePath();
    if (!base) return std::string();
    fs::path dir(base);
    SDL_free(base);
    // The program's folder, then each one above it: the installed bin/ and the build
    // tree's app/ are one below, a test's folder a few more.
    std::error_code ec;
    // SDL's path ends in a separator, so the first parent_path() merely strips that and the same
    // folder is looked at again: six passes reach four folders above the program's.
    for (int up = 0; up < 6 && !dir.empty(); ++up) {
      fs::path fonts = dir / "share" / "kerbline" / "fonts";
      if (fs::exists(fonts / kDefaultFont, ec)) return fonts.string();
      if (dir == dir.parent_path()) break;
      dir = dir.parent_path();
    }
    return std::string();
  }();
  return folder;
}

std::unique_ptr<TextRenderer> TextRenderer::Open(TextureStore* textures, std::string_view fontPath) {
  if (TTF_Init() != 0) {
    LogError(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    return nullptr;
  }
  std::string path = Resolve(fontPath);
  if (!CanOpen(path)) {
    const std::string fallback = Resolve(kFallbackFont);
    LogWarning("text: cannot open font " + path + ", trying " + fallback);
    path = fallback;
    if (!CanOpen(path)) {
      LogError(std::string("text: no font could be opened (the fonts belong in share/kerbline/fonts "
                           "beside the program): ") +
               TTF_GetError());
      // No object exists yet whose destructor would do this, so the TTF_Init above is balanced
      // here.
      TTF_Quit();
      return nullptr;
    }
  }
  LogDebug("text: fonts from " + FontFolder());
  std::vector<std::string> paths{path};
  for (const char* name : kFallbackChain) {
    std::string fallback = Resolve(name);
    if (CanOpen(fallback)) paths.push_back(std::move(fallback));
    else Log("text: no fallback font " + fallback + "; characters only it has will show as boxes");
  }
  return std::unique_ptr<TextRenderer>(new TextRenderer(std::move(paths), textures));
}

TextRenderer::TextRenderer(std::vector<std::string> paths, TextureStore* textures)
    : paths_(std::move(paths)), textures_(textures) {}

// Textures go back through the store, which must therefore outlive this object; fonts are closed
// before TTF_Quit shuts the library down.
TextRenderer::~TextRenderer() {
  if (textures_)
    for (auto& [key, entry] : cache_) textures_->DestroyTexture(entry.image.texture);
  for (auto& [size, chain] : fonts_)
    for (TTF_Font* font : chain) TTF_CloseFont(font);
  TTF_Quit();
}

const std::vector<TTF_Font*>& TextRenderer::FontsFor(int pixelSize) {
  // Sizes outside 1 to 512 share the chain of the nearest limit: 600 uses the fonts of 512.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  std::vector<TTF_Font*>& chain = fonts_[pixelSize];
  for (const std::string& path : paths_) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font) {
      chain.push_back(font);
    } else if (chain.empty()) {
      LogError(std::string("text: cannot open font size ") + std::to_string(pixelSize) + ": " +
               TTF_GetError());
      // An empty chain here means the first font failed. Its entry is removed so a later call
      // tries again, and the caller gets an empty list, not a chain led by a fallback whose
      // metrics would then set the layout.
      fonts_.erase(pixelSize);
      static const std::vector<TTF_Font*> none;
      return none;
    }
  }
  return chain;
}

std::vector<TextRenderer::Run> TextRenderer::Runs(std::string_view line,
                                                  const std::vector<TTF_Font*>& fonts) const {
  std::vector<Run> runs;
  for (size_t at = 0; at < line.size();) {
    const size_t start = at;
    const uint32_t cp = NextCodepoint(line, at);
    TTF_Font* font = fonts.front();  // a character no font has: the first font's box
    // Spaces and combining marks stay with the run they are in, so a CJK name with a
    // space in it is not cut in three; everything else comes from the first font that
    // has it, so Latin beside CJK still looks like the rest of the game's text.
    const bool joins = !runs.empty() && (cp == ' ' || (cp >= 0x300 && cp < 0x370));
    if (joins) {
      font = runs.back().font;
    } else {
      for (TTF_Font* candidate : fonts)
        if (TTF_GlyphIsProvided32(candidate, cp)) {
          font = candidate;
          break;
        }
    }
    if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
    // The original bytes are kept, broken ones too; the decoded character just picks the font.
    runs.back().text.append(line.substr(start, at - start));
  }
  return runs;
}

int TextRenderer::LineWidth(std::string_view line, const std::vector<TTF_Font*>& fonts) const {
  int width = 0;
  for (const Run& run : Runs(line, fonts)) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0) width += w;
  }
  return width;
}

Vec2 TextRenderer::Measure(std::string_view text, int pixelSize) {
  const std::vector<TTF_Font*>& fonts = FontsFor(pixelSize);
  if (fonts.empty() || text.empty()) return {};
  auto lines = SplitLines(text);
  int width = 0;
  for (std::string_view line : lines) width = std::max(width, LineWidth(line, fonts));
  TTF_Font* font = fonts.front();
  // The last line takes the font's full height, those before it one line skip each: three lines at
  // height 19 and skip 20 give 19 + 2 * 20 = 59.
  int height = TTF_FontHeight(font) + TTF_FontLineSkip(font) * static_cast<int>(lines.size() - 1);
  return {static_cast<float>(width), static_cast<float>(height)};
}

const TextRenderer::Image* TextRenderer::Get(std::string_view text, int pixelSize) {
  if (!textures_ || text.empty()) return nullptr;
  // The separator keeps size and text apart: without it size 1 with "23" and size 12 with "3"
  // would share the key "123".
  std::string key = std::to_string(pixelSize) + '\x1f' + std::string(text);
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.image;
  }
  const std::vector<TTF_Font*>& fonts = FontsFor(pixelSize);
  if (fonts.empty()) return nullptr;
  TTF_Font* first = fonts.front();
  Vec2 size = Measure(text, pixelSize);
  int width = std::max(1, static_cast<int>(size.x));
  int height = std::max(1, static_cast<int>(size.y));
  // White text on clear; each run blitted into one RGBA image so the layout matches
  // Measure, every font's baseline on the first font's.
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  int y = 0;
  for (std::string_view line : SplitLines(text)) {
    int x = 0;
    for (const Run& run : Runs(line, fonts)) {
      SDL_Surface* rendered =
          TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
      SDL_Surface* converted =
          rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
      if (converted) {
        // With ascents of 15 for the first font and 18 for this one, top is y - 3; on the first
        // line that is -3, and the row loop starts at 3 to stay inside the image.
        const int top = y + TTF_FontAscent(first) - TTF_FontAscent(run.font);
        const int cols = std::min(converted->w, width - x);
        // Runs may overlap by a glyph's overhang: the stronger coverage wins, and all of
        // it is white.
        for (int r = std::max(0, -top); r < converted->h && top + r < height; ++r) {
          const uint8_t* from = static_cast<const uint8_t*>(converted->pixels) + r * converted->pitch;
          uint8_t* to = &rgba[(static_cast<size_t>(top + r) * width + x) * 4];
          for (int c = 0; c < cols; ++c) {
            to[c * 4 + 0] = to[c * 4 + 1] = to[c * 4 + 2] = 255;
            to[c * 4 + 3] = std::max(to[c * 4 + 3], from[c * 4 + 3]);
          }
        }
        int w = 0, h = 0;
        // Advances by the width LineWidth adds up, not the surface's, so that runs land where
        // Measure placed them.
        x += TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0 ? w : converted->w;
      } else {
        LogError(std::string("text: cannot render a string: ") + TTF_GetError());
      }
      SDL_FreeSurface(converted);
      SDL_FreeSurface(rendered);
    }
    y += TTF_FontLineSkip(first);
  }
  TextureId texture = textures_->CreateTexture(width, height, rgba.data());
  // A failure is not cached, so the next call renders the text again.
  if (!texture.Valid()) return nullptr;
  Entry& entry = cache_[key];
  entry.image = {texture, width, height};
  entry.lastUsed = frame_;
  // Points into the cache: it survives later insertions, but not the EndFrame that drops the
  // entry.
  return &entry.image;
}

void TextRenderer::EndFrame() {
  ++frame_;
  if (!textures_) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A string last fetched at frame 10 lives through 130 and goes when the counter reaches 131.
    if (frame_ - it->second.lastUsed > kMaxUnusedFrames) {
      textures_->DestroyTexture(it->second.image.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kl
