/*
 * Collects the interface's items in call order and leaves out images and text that could show
 * nothing.
 */
#include "platform/render/OverlayBatch.h"

namespace kl {

void OverlayBatch::AddRect(OverlayRect rect, Vec4 color) {
  OverlayItem item;
  item.rect = rect;
  item.color = color;
  items_.push_back(std::move(item));
}

void OverlayBatch::AddImage(OverlayRect rect, TextureId texture, Vec4 color, ImageFill fill, OverlayRect uv) {
  // Clamped before the test, so -0.2 becomes 0 and is dropped, while 1.5 becomes a full image.
  fill.amount = Clamp01(fill.amount);
  if (fill.method != FillMethod::None && fill.amount <= 0) return;  // nothing shows
  OverlayItem item;
  item.rect = rect;
  item.color = color;
  item.texture = texture;
  item.uv = uv;
  item.fill = fill;
  items_.push_back(std::move(item));
}

void OverlayBatch::AddText(std::string_view text, Vec2 topLeft, int pixelSize, Vec4 color) {
  // An item with empty text would be drawn as a rectangle.
  if (text.empty() || pixelSize <= 0) return;
  OverlayItem item;
  // Width and height stay 0 here; the renderer takes them from the text's image.
  item.rect = {topLeft.x, topLeft.y, 0, 0};
  item.color = color;
  item.text = std::string(text);
  item.textSize = pixelSize;
  items_.push_back(std::move(item));
}

void OverlayBatch::RotateLast(float degrees, Vec2 pivot) {
  if (items_.empty()) return;
  items_.back().rotation = degrees;
  items_.back().pivot = pivot;
}

}  // namespace kl
