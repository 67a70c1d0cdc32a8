#pragma once
// Draws the interface toolkit's canvases into the renderer's 2D overlay. Sprites have
// no pictures yet, so an image shows as its colour (with its fill).
#include "platform/ui/IUiDrawer.h"

namespace kl {
class OverlayBatch;
class TextRenderer;
}  // namespace kl

namespace kl::app {

class UiDrawer : public ui::IUiDrawer {
 public:
  // `text` may be null (no font): labels are then skipped.
  UiDrawer(OverlayBatch& batch, TextRenderer* text) : batch_(batch), text_(text) {}

  void DrawRect(const ui::RectDraw& draw) override;
  void DrawImage(const ui::ImageDraw& draw) override;
  void DrawText(const ui::TextDraw& draw) override;

 private:
  OverlayBatch& batch_;
  TextRenderer* text_;
};

}  // namespace kl::app
