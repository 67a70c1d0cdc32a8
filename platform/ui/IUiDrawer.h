#pragma once
// What the renderer implements to draw the interface; DrawCanvases calls it in draw
// order (later on top). Rects are screen pixels, origin top-left, y down. Colours
// already carry the CanvasGroup alphas. Rotation is the element's turn about the
// axis facing the viewer, in degrees, positive counter-clockwise on screen, about
// `pivot` (screen pixels).
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace kl::ui {

struct RectDraw {
  Rect rect;
  Color color;
  float rotation = 0;
  Vec2 pivot{};
};

struct ImageDraw {
  Rect rect;
  std::string_view sprite;  // empty: a plain quad in `color`
  Color color;
  Image::FillMethod fillMethod = Image::FillMethod::None;
  float fillAmount = 1;
  bool fillFromEnd = false;
  float rotation = 0;
  Vec2 pivot{};
};

struct TextDraw {
  Rect rect;
  std::string_view text;
  float fontSize = 24;  // pixels, already scaled with the canvas
  Color color;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

class IUiDrawer {
 public:
  virtual ~IUiDrawer() = default;
  virtual void DrawRect(const RectDraw& draw) = 0;
  virtual void DrawImage(const ImageDraw& draw) = 0;
  virtual void DrawText(const TextDraw& draw) = 0;
  // The keyboard or gamepad selection, called just before the selected control is
  // drawn. Nothing by default.
  virtual void DrawFocus(const Rect& /*rect*/) {}
};

}  // namespace kl::ui
