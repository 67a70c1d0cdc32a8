#pragma once
// The root of an interface: a screen-space layer laid out in reference units and
// scaled to the real screen. Canvases draw and take pointer hits in sortOrder
// (higher on top); a Canvas below another Canvas is laid out as an ordinary child.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace kl {

class GameObject;

class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  Vec2 referenceResolution{1280, 720};
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  // 0 follows the screen's width, 1 its height; values between blend the two
  // logarithmically, so a wider screen neither crops nor stretches the layout.
  float matchWidthOrHeight = 0.5f;
  // Used by ConstantPixelSize.
  float scaleFactor = 1;
  int sortOrder = 0;

  // Pixels per reference unit on a screen of this size.
  float ScaleFor(float screenW, float screenH) const;
  // The canvas's own size in reference units on a screen of this size.
  Vec2 SizeFor(float screenW, float screenH) const;

  // True when no ancestor carries a Canvas, i.e. this one is drawn as a layer.
  bool IsRoot() const;
  // The root canvas above (or on) an object, or nullptr.
  static Canvas* RootOf(const GameObject* object);
};

}  // namespace kl
