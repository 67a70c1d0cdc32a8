#include "app/TextFit.h"

#include <algorithm>
#include <cstdint>

#include "platform/render/TextRenderer.h"

namespace kl::app {
namespace {

// Scripts written without spaces (Chinese, Japanese, Korean, fullwidth forms) may break
// between any two of their characters.
bool BreaksAnywhere(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Closing marks never start a line and opening ones never end one.
bool NoBreakBefore(uint32_t cp) {
  switch (cp) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A:
    case 0xFF1B: case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x3009: case 0x300B:
    case 0x30FC: case 0x3005: case '!': case '?': case '.': case ',': case ')':
      return true;
  }
  return false;
}
bool NoBreakAfter(uint32_t cp) {
  return cp == 0xFF08 || cp == 0x300C || cp == 0x300E || cp == 0x3010 || cp == 0x3008 || cp == 0x300A;
}

uint32_t Decode(std::string_view text, size_t& at) {
  const uint8_t lead = static_cast<uint8_t>(text[at]);
  const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
  uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  ++at;
  for (int i = 0; i < extra && at < text.size() && (static_cast<uint8_t>(text[at]) & 0xC0) == 0x80; ++i, ++at)
    cp = (cp << 6) | (static_cast<uint8_t>(text[at]) & 0x3F);
  return cp;
}

// The pieces a paragraph may break between, and whether a space stood before each (a
// break there drops the space; a break between two CJK characters drops nothing).
struct Piece {
  std::string text;
  bool spaceBefore = false;
};
std::vector<Piece> Pieces(std::string_view paragraph) {
  std::vector<Piece> pieces;
  bool space = false, open = false;  // a space before the next piece; the last piece may not end here
  uint32_t last = 0;
  for (size_t at = 0; at < paragraph.size();) {
    const size_t start = at;
    const uint32_t cp = Decode(paragraph, at);
    std::string_view bytes = paragraph.substr(start, at - start);
    if (cp == ' ') {
      if (space && !pieces.empty()) pieces.back().text += ' ';  // keep runs of spaces
      space = true;
      open = false;
      continue;
    }
    const bool breakHere = pieces.empty() || space ||
                           ((BreaksAnywhere(cp) || BreaksAnywhere(last)) && !open && !NoBreakBefore(cp));
    if (breakHere) pieces.push_back({std::string(bytes), space && !pieces.empty()});
    else pieces.back().text.append(bytes);
    space = false;
    open = NoBreakAfter(cp);
    last = cp;
  }
  return pieces;
}

// Greedy breaking between words and between CJK characters; a word wider than `width`
// stands on a line of its own.
std::vector<std::string> Wrap(TextRenderer& text, std::string_view value, int pixels, float width) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find('\n', start);
    if (end == std::string_view::npos) end = value.size();
    std::string line;
    for (const Piece& piece : Pieces(value.substr(start, end - start))) {
      std::string longer = line.empty() ? piece.text : line + (piece.spaceBefore ? " " : "") + piece.text;
      if (!line.empty() && text.Measure(longer, pixels).x > width) {
        lines.push_back(std::move(line));
        line = piece.text;
      } else {
        line = std::move(longer);
      }
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

FittedText Lay(TextRenderer& text, std::vector<std::string> lines, int pixels) {
  FittedText fitted;
  fitted.pixelSize = pixels;
  const float one = text.Measure("Ag", pixels).y;
  fitted.lineSkip = text.Measure("Ag\nAg", pixels).y - one;
  for (const std::string& line : lines) fitted.width = std::max(fitted.width, text.Measure(line, pixels).x);
  // Needs a non-empty list: size() - 1 is unsigned and would wrap round.
  fitted.height = one + fitted.lineSkip * static_cast<float>(lines.size() - 1);
  fitted.lines = std::move(lines);
  return fitted;
}

}  // namespace

FittedText TextFit::Fit(TextRenderer& text, std::string_view value, int pixelSize, float width, float height) {
  int pixels = std::max(1, pixelSize);
  if (text.Measure(value, pixels).x <= width) {
    std::vector<std::string> asIs;
    size_t start = 0;
    while (start <= value.size()) {
      size_t end = value.find('\n', start);
      if (end == std::string_view::npos) end = value.size();
      asIs.emplace_back(value.substr(start, end - start));
      start = end + 1;
    }
    return Lay(text, std::move(asIs), pixels);
  }
  for (;;) {
    FittedText fitted = Lay(text, Wrap(text, value, pixels, width), pixels);
    // From 20 the sizes run 18, 16, 14, 12, 10; at 10 nothing smaller remains and the result is
    // returned even if too big. A starting size of 8 stays 8.
    const int smaller = std::max(kSmallest, pixels * 9 / 10);
    if ((fitted.width <= width && fitted.height <= height) || smaller >= pixels) return fitted;
    pixels = smaller;
  }
}

}  // namespace kl::app
