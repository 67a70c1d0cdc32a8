/*
 * Turns pointer, touch and key input into calls on controls and EventTriggers. Process is the
 * per-frame entry and feeds the same PointerDown, PointerMove and PointerUp that Tap and Drag call
 * directly. A press resolves its targets once through Raycast and keeps them in pointers_ under
 * the pointer's id, so later moves and the release act on what was pressed rather than on what
 * lies underneath by then. Keyboard control rests on two separate states, selected_ and focused_,
 * and a focused text field takes keys before the selection does.
 */
#include "platform/ui/EventSystem.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasOrder.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace kl::ui {

namespace {

bool TriggerHandles(const GameObject* o, EventTriggerType type) {
  const EventTrigger* t = o->GetComponent<EventTrigger>();
  return t && t->isActiveAndEnabled() && t->Handles(type);
}

// A Selectable qualifies by its own answer, an EventTrigger by having an entry for one or more of
// the three drag phases, so a listener for EndDrag alone still makes its object the drag target.
bool IsDragTarget(const GameObject* o) {
  for (const Selectable* s : o->GetComponents<Selectable>())
    if (s->HandlesDrag()) return true;
  return TriggerHandles(o, EventTriggerType::BeginDrag) || TriggerHandles(o, EventTriggerType::Drag) ||
         TriggerHandles(o, EventTriggerType::EndDrag);
}

// The nearest object from `hit` up its parents that passes `handles`.
template <class F>
GameObject* Bubble(GameObject* hit, F handles) {
  for (GameObject* o = hit; o; o = o->parent())
    if (handles(o)) return o;
  return nullptr;
}

void Trigger(GameObject* o, EventTriggerType type, PointerEventData& data) {
  if (!o) return;
  if (EventTrigger* t = o->GetComponent<EventTrigger>()) t->Dispatch(type, data);
}

float Length2(Vec2 v) { return v.x * v.x + v.y * v.y; }

// Shared by all event systems, unlike screenW_ and screenH_, which each instance uses for its own
// hit tests. The last SetScreenSize call wins here.
Vec2 g_screen{1280, 720};

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

Selectable* EventSystem::selected() const { return selected_.get(); }
InputField* EventSystem::focusedField() const { return focused_.get(); }

Vec2 EventSystem::ScreenSize() { return g_screen; }

void EventSystem::SetScreenSize(float width, float height) {
  screenW_ = width;
  screenH_ = height;
  g_screen = {width, height};
}

GameObject* EventSystem::Raycast(Vec2 position) const {
  GameObject* top = nullptr;
  // Behind an open modal dialog nothing is hit: a press there reaches nothing.
  const Modal* modal = Modal::Topmost(engine_);
  for (Canvas* canvas : CanvasesInDrawOrder(engine_)) {
    ForEachInDrawOrder(*canvas, [&](GameObject* o) {
      for (const Graphic* g : o->GetComponents<Graphic>()) {
        if (!g->enabled() || !g->raycastTarget()) continue;
        if (!CanvasGroup::AllowsRaycasts(o)) continue;
        if (modal && !modal->Contains(o)) continue;
        // Later graphics are drawn on top, so each hit overwrites the one before and the last one
        // standing is the topmost.
        if (RectTransform::ScreenRectOf(o, screenW_, screenH_).Contains(position)) top = o;
      }
    });
  }
  return top;
}

void EventSystem::PointerDown(int pointerId, Vec2 position) {
  if (pointers_.count(pointerId)) PointerCancel(pointerId);  // a lost release
  SetSelected(nullptr);  // pointing ends keyboard selection, so Return cannot repeat a tap
  GameObject* hit = Raycast(position);
  // Runs before the new press is recorded or delivered, so the old field's onEndEdit fires ahead
  // of anything the press sets off.
  EndEditUnlessOn(hit);

  Pointer p;
  p.pressPosition = p.position = position;
  PointerEventData data{pointerId, position, {}, position};
  // The press, click and drag targets are searched separately and may differ. With a PointerClick
  // trigger on an icon inside a button, the button gets the press while the icon gets the click.
  GameObject* down = Bubble(hit, [](const GameObject* o) {
    return o->GetComponent<Selectable>() || TriggerHandles(o, EventTriggerType::PointerDown) ||
           TriggerHandles(o, EventTriggerType::PointerUp);
  });
  p.downObject = down;
  p.clickObject = Bubble(hit, [](const GameObject* o) {
    return o->GetComponent<Selectable>() || TriggerHandles(o, EventTriggerType::PointerClick);
  });
  p.dragObject = Bubble(hit, IsDragTarget);
  // Stored before any handler runs and before the early return below, so an object that only
  // listens for clicks or drags still gets them without a press target.
  pointers_[pointerId] = p;

  if (!down) return;
  const Rect rect = RectTransform::ScreenRectOf(down, screenW_, screenH_);
  for (Selectable* s : down->GetComponents<Selectable>()) s->OnPointerDown(data, rect);
  Trigger(down, EventTriggerType::PointerDown, data);
}

void EventSystem::PointerMove(int pointerId, Vec2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;  // hovering: nothing listens to it
  Pointer& p = it->second;
  // The delta must be taken before p.position is overwritten on the next line.
  PointerEventData data{pointerId, position, position - p.position, p.pressPosition, p.dragging};
  p.position = position;
  GameObject* target = p.dragObject.get();
  if (!target) return;
  if (!p.dragging) {
    // Compares squares to avoid a root. With the default threshold of 5, a move of (3, 3) gives 18
    // < 25 and waits, while (3, 4) gives 25 and starts the drag. Movement made while waiting is
    // missing from the first delta, but pressPosition still shows it.
    if (Length2(position - p.pressPosition) < dragThreshold * dragThreshold) return;
    p.dragging = data.dragging = true;
    Trigger(target, EventTriggerType::BeginDrag, data);
  }
  const Rect rect = RectTransform::ScreenRectOf(target, screenW_, screenH_);
  for (Selectable* s : target->GetComponents<Selectable>()) s->OnDrag(data, rect);
  Trigger(target, EventTriggerType::Drag, data);
}

void EventSystem::PointerUp(int pointerId, Vec2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // A release at a new place counts as a last move first, so the drag target sees the final
  // position and a quick drag can still begin here.
  if (!(position == it->second.position)) PointerMove(pointerId, position);
  // Looked up again because handlers run by PointerMove may have cancelled this pointer. A missing
  // entry then yields an empty Pointer, and nothing below fires.
  Pointer p = pointers_[pointerId];
  pointers_.erase(pointerId);
  PointerEventData data{pointerId, position, {}, p.pressPosition, p.dragging};

  Trigger(p.downObject.get(), EventTriggerType::PointerUp, data);
  GameObject* clickObject = p.clickObject.get();
  // Only dragging the click target itself cancels the click. A button inside a drag pad still
  // clicks if the pointer is released over it.
  const bool draggedIt = p.dragging && p.dragObject.get() == clickObject;
  if (clickObject && !draggedIt) {
    GameObject* hit = Raycast(position);
    bool over = false;
    // The hit may be a child, such as a button's label, so its parents are compared too.
    for (GameObject* o = hit; o && !over; o = o->parent()) over = o == clickObject;
    if (over) Click(clickObject, data);
  }
  if (p.dragging) Trigger(p.dragObject.get(), EventTriggerType::EndDrag, data);
}

void EventSystem::PointerCancel(int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Pointer p = it->second;
  pointers_.erase(it);
  // No release position exists, so the last known one is reported. PointerUp triggers are not told
  // either.
  PointerEventData data{pointerId, p.position, {}, p.pressPosition, p.dragging};
  if (p.dragging) Trigger(p.dragObject.get(), EventTriggerType::EndDrag, data);
}

void EventSystem::Click(GameObject* object, PointerEventData& data) {
  for (Selectable* s : object->GetComponents<Selectable>()) {
    s->OnPointerClick(data);
    // The field decides for itself whether the click focused it; this only records the result so
    // that keys reach it.
    if (auto* field = dynamic_cast<InputField*>(s); field && field->isFocused()) focused_ = field;
  }
  Trigger(object, EventTriggerType::PointerClick, data);
}

void EventSystem::EndEditUnlessOn(GameObject* hit) {
  InputField* field = focused_.get();
  if (!field) return;
  for (GameObject* o = hit; o; o = o->parent())
    if (o == field->gameObject()) return;
  // Cleared first because deactivating fires onEndEdit, and a listener should already find no
  // focused field.
  focused_ = nullptr;
  field->DeactivateInputField();
}

void EventSystem::Tap(Vec2 position, int pointerId) {
  PointerDown(pointerId, position);
  PointerUp(pointerId, position);
}

void EventSystem::Drag(Vec2 from, Vec2 to, int steps, int pointerId) {
  // Keeps the division below from dividing by zero.
  if (steps < 1) steps = 1;
  PointerDown(pointerId, from);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    PointerMove(pointerId, from + (to - from) * t);
  }
  PointerUp(pointerId, to);
}

bool EventSystem::Navigate(Vec2 direction) {
  std::vector<Selectable*> candidates;
  for (Canvas* canvas : CanvasesInDrawOrder(engine_)) {
    ForEachInDrawOrder(*canvas, [&](GameObject* o) {
      if (!CanvasGroup::AllowsRaycasts(o)) return;
      for (Selectable* s : o->GetComponents<Selectable>())
        if (s->IsInteractable() && Reachable(*s)) candidates.push_back(s);
    });
  }
  if (candidates.empty()) return false;
  Selectable* current = selected_.get();
  // A selection that has since been disabled, hidden or covered is not a candidate, so navigation
  // restarts at the first control in draw order.
  if (!current || std::find(candidates.begin(), candidates.end(), current) == candidates.end()) {
    SetSelected(candidates.front());
    return true;
  }
  // The control may use the arrow itself, as a slider does, and then the selection stays.
  if (current->OnMove(direction)) return true;

  // The best next control lies in the arrow's direction, near and in line with it.
  const Vec2 from = RectTransform::ScreenRectOf(current->gameObject(), screenW_, screenH_).center();
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* c : candidates) {
    if (c == current) continue;
    const Vec2 v = RectTransform::ScreenRectOf(c->gameObject(), screenW_, screenH_).center() - from;
    const float along = v.x * direction.x + v.y * direction.y;
    // Skips controls behind or exactly beside the current one. It also drops a control with the
    // same centre, which would divide by zero below.
    if (along <= 0) continue;
    // Favours near and aligned controls. Pressing down, one 100 px straight below scores 100/10000
    // = 0.01, one at (60, 60) scores 60/7200 = 0.0083 and loses, and one at (30, 40) scores
    // 40/2500 = 0.016 and wins.
    const float score = along / Length2(v);
    if (score > bestScore) {
      bestScore = score;
      best = c;
    }
  }
  if (best) SetSelected(best);
  return best != nullptr;
}

// A control the pointer could press: a hit at its centre lands on it or inside it, not
// on a panel opened over it.
bool EventSystem::Reachable(const Selectable& s) const {
  const Vec2 centre = RectTransform::ScreenRectOf(s.gameObject(), screenW_, screenH_).center();
  // Raycast ignores whatever lies outside an open modal, which is what keeps keyboard selection
  // inside the dialog.
  for (GameObject* o = Raycast(centre); o; o = o->parent())
    if (o == s.gameObject()) return true;
  return false;
}

void EventSystem::SetSelected(Selectable* selectable) {
  selected_ = selectable;
  // DrawCanvases reads the highlight to draw the focus mark, so the two must change together.
  Selectable::SetHighlighted(selectable);
}

bool EventSystem::Submit() {
  // Ending an edit comes before pressing the selection, so one Return never does both.
  if (InputField* field = focused_.get()) {
    focused_ = nullptr;
    field->DeactivateInputField();
    return true;
  }
  Selectable* s = selected_.get();
  // Checked again because the control may have been disabled or hidden since it was selected.
  if (!s || !s->IsInteractable() || !s->gameObject()->activeInHierarchy()) return false;
  s->OnSubmit();
  if (auto* field = dynamic_cast<InputField*>(s); field && field->isFocused()) focused_ = field;
  return true;
}

void EventSystem::TypeText(std::string_view text) {
  if (InputField* field = focused_.get()) field->AppendText(text);
}

void EventSystem::Backspace() {
  if (InputField* field = focused_.get()) field->Backspace();
}

void EventSystem::Process(InputState& input) {
  const Vec2 mouse = input.mousePosition();
  if (input.MouseButtonDown(0)) PointerDown(PointerEventData::kMouse, mouse);
  else if (input.MouseButton(0)) PointerMove(PointerEventData::kMouse, mouse);
  // Not part of the chain above, so a press and release within one frame still make a click.
  if (input.MouseButtonUp(0)) PointerUp(PointerEventData::kMouse, mouse);

  for (const Touch& t : input.touches()) {
    switch (t.phase) {
      case TouchPhase::Began: PointerDown(t.fingerId, t.position); break;
      case TouchPhase::Moved: PointerMove(t.fingerId, t.position); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: PointerUp(t.fingerId, t.position); break;
      case TouchPhase::Canceled: PointerCancel(t.fingerId); break;
    }
  }

  // Back closes the dialog on top; screens behind it never see the key.
  if (input.KeyDown("escape")) {
    if (Modal* modal = Modal::Topmost(engine_)) {
      input.UseKeyDown("escape");
      if (focused_.get()) {
        focused_->DeactivateInputField();
        focused_ = nullptr;
      }
      if (modal->onBack) modal->onBack();
      // Skips the remaining keys, since onBack may have changed what is on screen.
      return;
    }
  }
  if (focused_.get()) {
    // Text goes in before Return is handled, so characters typed in the same frame are part of the
    // finished edit.
    if (!input.inputString().empty()) TypeText(input.inputString());
    if (input.KeyDown("backspace")) Backspace();
    if (input.KeyDown("return") && Submit()) input.UseKeyDown("return");
    return;  // letters and arrows are text while a field is focused
  }
  // Screen y points down, so up is -1. Arrows come before Return, which therefore presses the
  // newly selected control when both arrive in one frame.
  if (input.KeyDown("up") && Navigate({0, -1})) input.UseKeyDown("up");
  if (input.KeyDown("down") && Navigate({0, 1})) input.UseKeyDown("down");
  if (input.KeyDown("return") && Submit()) input.UseKeyDown("return");
}

}  // namespace kl::ui
