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

// The player's text size, 1 to 1.5: every label grows by it, but no further than its
// rectangle's height allows (a wider text is then broken into lines by the drawer).
void SetTextScale(float scale);
float TextScale();

}  // namespace kl::ui
