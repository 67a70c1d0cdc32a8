#pragma once
// The interface's pictures, drawn in code once at start-up into one RGBA atlas: white
// glyphs (tinted when drawn) for the icons, a disc for rounded corners and a blurred
// disc for soft shadows, and a white cell for plain quads. One texture for all of them
// keeps the interface in few draw calls. Pure pixels: it is built and tested headless.
//
// Icon names are the part after "icon/" in a sprite name (see docs/ui-style.md).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kl::ui {

// A cell of the atlas in texture coordinates (0..1, v = 0 at the top).
struct AtlasCell {
  float u = 0, v = 0, w = 0, h = 0;
};

class IconAtlas {
 public:
  static constexpr int kCell = 64;  // pixels per cell side, padding included
  static constexpr int kPad = 2;    // empty border around each glyph against bleeding

  // The atlas of the program, built on first use.
  static const IconAtlas& Shared();

  int width() const { return width_; }
  int height() const { return height_; }
  // width * height * 4 bytes, top row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // The glyph's cell; none for an unknown name.
  std::optional<AtlasCell> Find(std::string_view icon) const;
  // A cell of opaque white: plain quads sample it, so they share the icons' texture.
  AtlasCell white() const { return white_; }
  // A disc filling its cell: its four quarters are the corners of a rounded rect.
  AtlasCell disc() const { return disc_; }
  // A soft blurred disc: the corners and edges of a drop shadow.
  AtlasCell shadow() const { return shadow_; }
  // Every icon name, in atlas order.
  const std::vector<std::string>& names() const { return names_; }
  // Coverage (alpha 0..255) of the glyph's pixel at (x, y) of its cell.
  uint8_t AlphaAt(std::string_view icon, int x, int y) const;

 private:
  IconAtlas();
  struct Entry {
    std::string name;
    int column = 0, row = 0;
  };
  void Put(int column, int row, const std::vector<float>& coverage);
  AtlasCell CellOf(int column, int row) const;

  int width_ = 0, height_ = 0, columns_ = 0;
  std::vector<uint8_t> pixels_;
  std::vector<Entry> entries_;
  std::vector<std::string> names_;
  AtlasCell white_, disc_, shadow_;
};

}  // namespace kl::ui
