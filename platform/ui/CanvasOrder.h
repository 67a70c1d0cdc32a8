#pragma once
// The one order in which canvases are drawn and, reversed, hit by the pointer: root
// canvases by sortOrder (ties in creation order), and inside each, parents before
// children and siblings in sibling order. Later is on top.
#include <functional>
#include <vector>

namespace kl {
class Canvas;
class Engine;
class GameObject;
}  // namespace kl

namespace kl::ui {

// Active, enabled root canvases, bottom first.
std::vector<Canvas*> CanvasesInDrawOrder(const Engine& engine);
// Every object of the canvas that is active in the hierarchy, in draw order.
void ForEachInDrawOrder(const Canvas& canvas, const std::function<void(GameObject*)>& visit);

}  // namespace kl::ui
