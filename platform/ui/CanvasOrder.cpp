/*
 * Sorts the root canvases bottom first and walks the objects of one canvas depth first, visiting a
 * parent before its children.
 */
#include "platform/ui/CanvasOrder.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"

namespace kl::ui {

namespace {

void Walk(GameObject* object, const std::function<void(GameObject*)>& visit) {
  // Returning here leaves out the whole subtree, not just this object.
  if (!object->activeSelf()) return;
  visit(object);
  // By index: a visitor may not reparent, but children() must not be held across calls.
  for (size_t i = 0; i < object->childCount(); ++i) Walk(object->GetChild(i), visit);
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(const Engine& engine) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : engine.FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->IsRoot()) canvases.push_back(c);
  // Stable, so equal sortOrder keeps the order the engine listed them in.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

void ForEachInDrawOrder(const Canvas& canvas, const std::function<void(GameObject*)>& visit) {
  GameObject* root = canvas.gameObject();
  // Walk tests only activeSelf, so an inactive parent above the canvas has to be caught here.
  if (root->activeInHierarchy()) Walk(root, visit);
}

}  // namespace kl::ui
