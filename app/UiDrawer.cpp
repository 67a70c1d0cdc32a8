#include "app/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/OverlayBatch.h"
#include "platform/render/TextRenderer.h"

namespace kl::app {
namespace {

Vec4 ToVec4(Color c) { return {c.r, c.g, c.b, c.a}; }
OverlayRect ToOverlay(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Where a block of `size` sits in `rect` for an alignment: 0, 0.5 or 1 of the free room.
Vec2 Aligned(const Rect& rect, Vec2 size, TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  const float fx = static_cast<float>(index % 3) * 0.5f;
  const float fy = static_cast<float>(index / 3) * 0.5f;
  return {std::round(rect.x + (rect.width - size.x) * fx), std::round(rect.y + (rect.height - size.y) * fy)};
}

}  // namespace

void UiDrawer::DrawRect(const ui::RectDraw& draw) {
  batch_.AddRect(ToOverlay(draw.rect), ToVec4(draw.color));
  if (draw.rotation != 0) batch_.RotateLast(draw.rotation, draw.pivot);
}

void UiDrawer::DrawImage(const ui::ImageDraw& draw) {
  OverlayRect rect = ToOverlay(draw.rect);
  ImageFill fill;
  fill.amount = std::clamp(draw.fillAmount, 0.0f, 1.0f);
  fill.reversed = draw.fillFromEnd;
  switch (draw.fillMethod) {
    case Image::FillMethod::None:
      break;
    case Image::FillMethod::Horizontal:
      fill.method = FillMethod::Horizontal;
      break;
    case Image::FillMethod::Radial360:
      fill.method = FillMethod::Radial360;
      break;
    case Image::FillMethod::Vertical: {
      // The overlay fills only sideways; a plain colour filled upwards is a shorter rect.
      const float shown = rect.height * fill.amount;
      if (!draw.fillFromEnd) rect.y += rect.height - shown;
      rect.height = shown;
      break;
    }
  }
  if (rect.width <= 0 || rect.height <= 0) return;
  batch_.AddImage(rect, {}, ToVec4(draw.color), fill);
  if (draw.rotation != 0) batch_.RotateLast(draw.rotation, draw.pivot);
}

void UiDrawer::DrawText(const ui::TextDraw& draw) {
  if (!text_ || draw.text.empty()) return;
  const int pixels = std::max(1, static_cast<int>(std::lround(draw.fontSize)));
  const Vec2 size = text_->Measure(draw.text, pixels);
  const Vec2 at = Aligned(draw.rect, size, draw.alignment);
  // A soft shadow keeps light labels readable on light buttons and bright sky.
  const float offset = std::max(1.0f, std::round(static_cast<float>(pixels) / 16.0f));
  batch_.AddText(draw.text, {at.x + offset, at.y + offset}, pixels, {0, 0, 0, 0.6f * draw.color.a});
  batch_.AddText(draw.text, at, pixels, ToVec4(draw.color));
}

}  // namespace kl::app
