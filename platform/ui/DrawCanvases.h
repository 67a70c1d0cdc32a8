#pragma once
// Walks the active canvases in draw order (CanvasOrder.h) and hands every enabled
// Image and Text to the drawer. An Image without a sprite and without a fill is a
// plain rect; elements whose alpha (colour times CanvasGroups) is 0 are skipped.
namespace kl {
class Engine;
}

namespace kl::ui {

class IUiDrawer;

void DrawCanvases(const Engine& engine, IUiDrawer& drawer, float screenW, float screenH);

}  // namespace kl::ui
