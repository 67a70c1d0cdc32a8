#include "platform/ui/DrawCanvases.h"

#include <algorithm>
#include <cmath>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasOrder.h"
#include "platform/ui/IUiDrawer.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/RectTransform.h"

namespace kl::ui {

namespace {
float g_textScale = 1;
}  // namespace

void SetTextScale(float scale) { g_textScale = std::isfinite(scale) ? std::clamp(scale, 1.0f, 1.5f) : 1.0f; }
float TextScale() { return g_textScale; }

namespace {

// The element's turn on screen: the z angles of it and its parents up to the canvas.
float ScreenRotation(const GameObject* object) {
  float degrees = 0;
  // Stops at the nearest Canvas, nested or root, so that canvas's own angle is not counted.
  for (const GameObject* o = object; o && !o->GetComponent<Canvas>(); o = o->parent())
    degrees += o->transform().localEulerAngles().z;
  // fmod keeps the sign: 675 becomes 315 and then -45, while -180 ends as 180.
  degrees = std::fmod(degrees, 360.0f);  // (-180, 180], so a -45 turn reads -45, not 315
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

Vec2 PivotOnScreen(const GameObject* object, const Rect& rect) {
  const RectTransform* rt = object->GetComponent<RectTransform>();
  // Without a RectTransform the element turns about its centre.
  const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  return {rect.x + pivot.x * rect.width, rect.y + pivot.y * rect.height};
}

}  // namespace

void DrawCanvases(const Engine& engine, IUiDrawer& drawer, float screenW, float screenH) {
  const Selectable* focus = Selectable::Highlighted();
  if (focus && !focus->IsInteractable()) focus = nullptr;
  // The dialog on top is drawn last on its canvas, over its scrim, even when the
  // screen has controls built after it.
  const Modal* top = Modal::Topmost(engine);
  for (Canvas* canvas : CanvasesInDrawOrder(engine)) {
    const float scale = canvas->ScaleFor(screenW, screenH);
    auto draw = [&](GameObject* o) {
      const float groupAlpha = CanvasGroup::AlphaOf(o);
      if (groupAlpha <= 0) return;
      // A modal dialog dims everything drawn before it.
      if (const Modal* modal = o->GetComponent<Modal>(); modal && modal->enabled() && modal->scrim.a > 0)
        drawer.DrawRect({{0, 0, screenW, screenH}, modal->scrim.WithAlpha(modal->scrim.a * groupAlpha)});
      if (focus && focus->gameObject() == o) drawer.DrawFocus(RectTransform::ScreenRectOf(o, screenW, screenH));
      for (const Graphic* g : o->GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        const Color color = g->color().WithAlpha(g->color().a * groupAlpha);
        if (color.a <= 0) continue;
        const Rect rect = RectTransform::ScreenRectOf(o, screenW, screenH);
        if (const auto* image = dynamic_cast<const Image*>(g)) {
          const float rotation = ScreenRotation(o);
          const Vec2 pivot = PivotOnScreen(o, rect);
          if (image->sprite().empty() && image->fillMethod() == Image::FillMethod::None) {
            drawer.DrawRect({rect, color, rotation, pivot});
          } else {
            drawer.DrawImage({rect, image->sprite(), color, image->fillMethod(), image->fillAmount(),
                              image->fillFromEnd(), rotation, pivot});
          }
        } else if (const auto* text = dynamic_cast<const Text*>(g)) {
          const std::string value = text->text();  // the view below must outlive the call
          if (value.empty()) continue;
          const float base = static_cast<float>(text->fontSize()) * scale;
          // Bigger text for the player who asked, within the label's own height.
          const float grown = std::min(base * g_textScale, std::max(base, rect.height * 0.85f));
          drawer.DrawText({rect, value, grown, color, text->alignment()});
        }
      }
    };
    std::vector<GameObject*> deferred;
    ForEachInDrawOrder(*canvas, [&](GameObject* o) {
      if (top && top->Contains(o)) deferred.push_back(o);
      else draw(o);
    });
    for (GameObject* o : deferred) draw(o);
  }
}

}  // namespace kl::ui
