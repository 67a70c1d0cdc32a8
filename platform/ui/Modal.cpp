/*
 * Finds the modal drawn last across the canvases, and tests whether an object belongs to a modal
 * by climbing its parents.
 */
#include "platform/ui/Modal.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasOrder.h"

namespace kl {

Modal* Modal::Topmost(const Engine& engine) {
  Modal* top = nullptr;
  for (Canvas* canvas : ui::CanvasesInDrawOrder(engine))
    ui::ForEachInDrawOrder(*canvas, [&](GameObject* o) {
      // Later matches overwrite earlier ones, leaving the last drawn.
      if (Modal* m = o->GetComponent<Modal>(); m && m->enabled()) top = m;
    });
  return top;
}

bool Modal::Contains(const GameObject* object) const {
  for (const GameObject* o = object; o; o = o->parent())
    if (o == gameObject()) return true;
  return false;
}

}  // namespace kl
