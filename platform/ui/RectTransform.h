#pragma once
// Where an interface element sits inside its parent's rectangle, in the parent's
// units (reference units below a Canvas). Every point is in 0..1 of the parent with
// x to the right and y DOWN, so anchor (0,0) is the parent's top-left corner.
//
//   anchors:  anchorMin..anchorMax pick a region of the parent; equal anchors pin the
//             element to one point, different ones stretch it with the parent.
//   size:     (anchorMax - anchorMin) * parent size + sizeDelta
//   position: the pivot (0..1 of the element) sits at the anchor region's point of the
//             same proportions, moved by anchoredPosition.
//
// The object's local scale (x, y) scales the element and its children about the
// pivot, so a fill bar can be shrunk by its x scale. Rotation is for drawing only;
// layout and hit tests ignore it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Rect.h"

namespace kl {

class GameObject;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  // Fills the parent completely (anchors 0..1, no size delta, no offset).
  void Stretch();
  // Pinned at one anchor point with a fixed size; offset moves the pivot.
  void Pin(Vec2 anchor, Vec2 size, Vec2 offset = {});

  // The element's rectangle in screen pixels (origin top-left) for that screen size.
  Rect ScreenRect(float screenW, float screenH) const;
  // The element's rectangle in its parent's units, before any scaling.
  Rect LocalRect(const Rect& parentRect) const;

  // The screen rectangle of any object: its RectTransform's, or, for an object
  // without one, its parent's (it covers the parent), or the whole screen at a root.
  static Rect ScreenRectOf(const GameObject* object, float screenW, float screenH);
};

}  // namespace kl
