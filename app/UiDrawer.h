#pragma once
// Draws the interface toolkit's canvases into the renderer's 2D overlay, in the look
// of platform/ui/Style.h: the sprite names there become rounded panels with soft
// shadows, pills, discs and glyphs of the icon atlas; everything but text samples the
// one atlas texture, so a screen of panels and icons is a handful of draw calls.
// Unknown sprites show as their colour (with their fill).
#include <string>
#include <vector>

#include "platform/render/RenderIds.h"
#include "platform/ui/IUiDrawer.h"

namespace kl {
class OverlayBatch;
class TextRenderer;
class TextureStore;
}  // namespace kl

namespace kl::app {

class UiDrawer : public ui::IUiDrawer {
 public:
  // `text` may be null (no font): labels are then skipped. `textures` may be null:
  // then rounded shapes and icons draw as plain quads.
  UiDrawer(OverlayBatch& batch, TextRenderer* text, TextureStore* textures = nullptr);

  void DrawRect(const ui::RectDraw& draw) override;
  void DrawImage(const ui::ImageDraw& draw) override;
  void DrawText(const ui::TextDraw& draw) override;
  void DrawFocus(const Rect& rect) override;

  // Collects the sprite names of vehicles drawn without a picture of their own (each
  // once), so the window can make those pictures before its next frame; null: none.
  void CollectMissingPictures(std::vector<std::string>* names) { missing_ = names; }

  // Frees the atlas made for this store; call before the store goes.
  static void ReleaseTextures(TextureStore& textures);

 private:
  // One line of text with its shadow, its top left at `at`.
  void Line(std::string_view text, Vec2 at, int pixels, Color color);
  void Quad(const Rect& rect, Color color, float u, float v, float w, float h);
  void Rounded(const Rect& rect, Color color, float radius);
  void Shadow(const Rect& rect, float spread, float alpha);
  bool Special(const ui::ImageDraw& draw, const Rect& rect);
  bool SpecialShape(const ui::ImageDraw& draw, const Rect& rect, std::string_view sprite);

  bool RuntimeSprite(const ui::ImageDraw& draw, const Rect& rect);

  OverlayBatch& batch_;
  TextRenderer* text_;
  TextureStore* textures_;
  TextureId atlas_;
  std::vector<std::string>* missing_ = nullptr;
  float turn_ = 0;  // the turn of the element being drawn, applied to each of its quads
  Vec2 turnPivot_{};
};

}  // namespace kl::app
