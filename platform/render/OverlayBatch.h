#pragma once
// The 2D layer drawn over the 3D frame, for the interface toolkit. Pixels, origin top
// left, drawn in the order added (later items on top). Pure data: it can be filled
// without a window, and the renderer turns it into one vertex stream per frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/RenderIds.h"

namespace kl {

struct OverlayRect {
  float x = 0, y = 0, width = 0, height = 0;
};

enum class FillMethod { None, Horizontal, Radial360 };

// How much of an image shows. Horizontal fills from the left (or right); Radial360
// sweeps clockwise (or counter-clockwise) from twelve o'clock.
struct ImageFill {
  FillMethod method = FillMethod::None;
  float amount = 1;  // 0..1
  bool reversed = false;  // from the right / counter-clockwise
};

struct OverlayItem {
  OverlayRect rect;
  Vec4 color{1, 1, 1, 1};
  TextureId texture;  // none: a solid rect
  OverlayRect uv{0, 0, 1, 1};
  ImageFill fill;
  std::string text;   // non-empty: a text item; rect.x/y is its top left
  int textSize = 0;   // pixels
  // A turn about `pivot` (pixels), in degrees, counter-clockwise on screen.
  float rotation = 0;
  Vec2 pivot{};
};

class OverlayBatch {
 public:
  void AddRect(OverlayRect rect, Vec4 color);
  void AddImage(OverlayRect rect, TextureId texture, Vec4 color = {1, 1, 1, 1}, ImageFill fill = {},
                OverlayRect uv = {0, 0, 1, 1});
  // Text is tinted by `color`; measure it first with TextRenderer::Measure to anchor it.
  void AddText(std::string_view text, Vec2 topLeft, int pixelSize, Vec4 color);
  // Turns the item added last (a dial, a steering wheel); nothing when there is none.
  void RotateLast(float degrees, Vec2 pivot);

  const std::vector<OverlayItem>& Items() const { return items_; }
  void Clear() { items_.clear(); }

 private:
  std::vector<OverlayItem> items_;
};

}  // namespace kl
