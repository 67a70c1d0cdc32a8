/*
 * Turns anchors, pivot, offset and size into screen rectangles. ResolveFrame recurses up the
 * parents to a root canvas or the screen, then on the way back applies LocalRect and the local
 * scale at each level. Layout stays in unscaled units and the accumulated scale is applied once,
 * in ToScreen. Nothing is cached, so each query reflects the current fields.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace kl {

namespace {

// An element's rectangle in its own layout units, and the scale-and-offset that maps
// those units to screen pixels (the canvas scale and every local scale above it).
struct Frame {
  Rect local;
  float sx = 1, sy = 1, tx = 0, ty = 0;

  Rect ToScreen() const {
    Rect r{local.x * sx + tx, local.y * sy + ty, local.width * sx, local.height * sy};
    // A negative scale gives a negative size; moving the origin to the opposite edge keeps the
    // same area with positive sides, as Rect::Contains needs.
    if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
    if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
    return r;
  }
};

Frame ResolveFrame(const GameObject* object, float screenW, float screenH) {
  if (!object) return {{0, 0, screenW, screenH}};
  // A root canvas ends the climb and starts a new unit system: its own size in layout units,
  // scaled by s to pixels.
  if (const Canvas* canvas = object->GetComponent<Canvas>(); canvas && canvas->IsRoot()) {
    const float s = canvas->ScaleFor(screenW, screenH);
    const Vec2 size = canvas->SizeFor(screenW, screenH);
    return {{0, 0, size.x, size.y}, s, s, 0, 0};
  }
  const Frame parent = ResolveFrame(object->parent(), screenW, screenH);
  const RectTransform* rt = object->GetComponent<RectTransform>();
  if (!rt) return parent;

  Frame f;
  f.local = rt->LocalRect(parent.local);
  const Vec3 scale = object->transform().localScale();
  const float px = f.local.x + rt->pivot.x * f.local.width;
  const float py = f.local.y + rt->pivot.y * f.local.height;
  // q -> parent(p + (q - p) * scale): scaling about the pivot, then the parent's map.
  f.sx = parent.sx * scale.x;
  f.sy = parent.sy * scale.y;
  // With an identity parent, x 0, width 100, pivot 0.5 and scale 0.5, px is 50 and tx is 25, so
  // the element covers 25 to 75 and its centre stays at 50.
  f.tx = parent.sx * px * (1 - scale.x) + parent.tx;
  f.ty = parent.sy * py * (1 - scale.y) + parent.ty;
  return f;
}

}  // namespace

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

void RectTransform::Pin(Vec2 anchor, Vec2 size, Vec2 offset) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  anchoredPosition = offset;
}

// For a parent 200 wide at x 0, with anchors and pivot at 0.5, sizeDelta 100 and offset 10, the
// pivot lands at 110 and the left edge at 60.
Rect RectTransform::LocalRect(const Rect& parentRect) const {
  const float ax0 = parentRect.x + anchorMin.x * parentRect.width;
  const float ay0 = parentRect.y + anchorMin.y * parentRect.height;
  const float ax1 = parentRect.x + anchorMax.x * parentRect.width;
  const float ay1 = parentRect.y + anchorMax.y * parentRect.height;
  const float w = (ax1 - ax0) + sizeDelta.x;
  const float h = (ay1 - ay0) + sizeDelta.y;
  const float pivotX = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  const float pivotY = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  return {pivotX - pivot.x * w, pivotY - pivot.y * h, w, h};
}

Rect RectTransform::ScreenRect(float screenW, float screenH) const {
  return ScreenRectOf(gameObject(), screenW, screenH);
}

Rect RectTransform::ScreenRectOf(const GameObject* object, float screenW, float screenH) {
  return ResolveFrame(object, screenW, screenH).ToScreen();
}

}  // namespace kl
