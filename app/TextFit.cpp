/*
 * Splits a label into lines and measures the resulting block, so a caller can draw it line by
 * line. Text whose measured width is within the limit is cut only at its newlines; otherwise
 * wrapping and measuring repeat at falling sizes, since each size breaks differently.
 */
#include "app/TextFit.h"

#include <algorithm>

#include "platform/render/TextRenderer.h"

namespace kl::app {
namespace {

// Greedy breaking between words; a word wider than `width` stands on a line of its own.
std::vector<std::string> Wrap(TextRenderer& text, std::string_view value, int pixels, float width) {
  std::vector<std::string> lines;
  size_t start = 0;
  // With <=, empty text or a trailing newline still gives an empty line, so Lay gets at least one.
  while (start <= value.size()) {
    size_t end = value.find('\n', start);
    if (end == std::string_view::npos) end = value.size();
    std::string_view paragraph = value.substr(start, end - start);
    std::string line;
    size_t at = 0;
    while (at <= paragraph.size()) {
      size_t space = paragraph.find(' ', at);
      if (space == std::string_view::npos) space = paragraph.size();
      std::string_view word = paragraph.substr(at, space - at);
      std::string longer = line.empty() ? std::string(word) : line + ' ' + std::string(word);
      // An empty line takes its word unmeasured, so an overlong word cannot loop or leave a blank
      // line before it.
      if (!line.empty() && text.Measure(longer, pixels).x > width) {
        lines.push_back(std::move(line));
        line = std::string(word);
      } else {
        line = std::move(longer);
      }
      at = space + 1;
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
