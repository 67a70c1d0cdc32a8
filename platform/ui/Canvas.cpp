/*
 * Works out a canvas's scale and its size in reference units from the screen size, and tells root
 * canvases from nested ones by walking up the parents.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace kl {

float Canvas::ScaleFor(float screenW, float screenH) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenW <= 0 || screenH <= 0)
    return 1;
  const float logW = std::log2(screenW / referenceResolution.x);
  const float logH = std::log2(screenH / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logs makes this a geometric mean: 2560x720 against 1280x720 gives logs 1 and 0, so
  // match 0.5 yields 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * match);
}

Vec2 Canvas::SizeFor(float screenW, float screenH) const {
  const float s = ScaleFor(screenW, screenH);
  return {screenW / s, screenH / s};
}

bool Canvas::IsRoot() const {
  const GameObject* parent = gameObject()->parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootOf(const GameObject* object) {
  Canvas* found = nullptr;
  // Goes on past the first Canvas, so the outermost one wins.
  for (const GameObject* o = object; o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace kl
