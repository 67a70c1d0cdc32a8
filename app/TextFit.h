#pragma once
// Lays a label's text into its rectangle: as it is when it fits; otherwise broken into
// lines between words (or between the characters of scripts written without spaces),
// and made smaller only when the lines still do not fit. A label's
// rectangle is then a promise the drawing keeps, whatever the text turns out to be.
#include <string>
#include <string_view>
#include <vector>

namespace kl {
class TextRenderer;
}

namespace kl::app {

struct FittedText {
  int pixelSize = 0;
  std::vector<std::string> lines;
  float lineSkip = 0;  // from one line's top to the next one's
  float width = 0;     // of the widest line
  float height = 0;    // of the whole block
};

class TextFit {
 public:
  static constexpr int kSmallest = 10;  // pixels: below this a label stops being read

  static FittedText Fit(TextRenderer& text, std::string_view value, int pixelSize, float width, float height);
};

}  // namespace kl::app
