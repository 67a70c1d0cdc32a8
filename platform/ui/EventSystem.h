#pragma once
// Routes pointers and menu keys to the interface.
//
// Pointer (mouse or a finger; both click). A press hit-tests the topmost element
// under it: the last Graphic in draw order (see CanvasOrder.h) that is active,
// enabled, a raycast target, not under a CanvasGroup that lets raycasts through, and
// whose screen rect holds the point. From the hit, each event goes to the nearest
// object up the parents that handles it:
//   down     Selectables (a slider jumps to the pointer) and EventTrigger PointerDown
//   move     once the pointer has moved dragThreshold pixels from the press, the drag
//            target (a slider, or an EventTrigger with drag entries) gets BeginDrag,
//            then Drag on every move
//   up       EventTrigger PointerUp on the pressed object; a click (Button click,
//            Toggle flip, InputField focus, EventTrigger PointerClick) when released
//            over the same object it was pressed on, unless that object was dragged;
//            then EndDrag if a drag began
// A press outside the focused text field ends its edit.
//
// Keys (from Process): the arrows move the selection among visible, interactable
// Selectables (the first arrow selects one; a pointer press clears it), or move a
// selected slider; Return
// submits the selection (clicks a button, flips a toggle) or ends a text edit; typed
// text and Backspace go to the focused text field. Escape is not consumed: screens
// read it as "back" with Input::GetKeyDown("escape").
#include <map>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace kl {
class Engine;
class EventTrigger;
class GameObject;
class InputField;
class InputState;
struct PointerEventData;
class Selectable;
}  // namespace kl

namespace kl::ui {

class EventSystem {
 public:
  explicit EventSystem(Engine& engine);

  void SetScreenSize(float width, float height);
  // The screen size the pointer positions are in, as last set on any event system
  // (1280 x 720 until then): screen-space controls take their centre from it.
  static Vec2 ScreenSize();
  float dragThreshold = 5;

  // Once per frame, after InputState::BeginFrame: routes the frame's left mouse
  // button, touches, arrows, Return, Backspace and typed text.
  // Pointer, touch and menu keys for this frame. Up and Down move the selection and
  // Return presses it; a key the interface acted on is used up for the frame. Left and
  // Right stay with the screens (the garage and the level pager browse with them).
  void Process(InputState& input);

  // Direct routing, positions in screen pixels (origin top-left).
  void PointerDown(int pointerId, Vec2 position);
  void PointerMove(int pointerId, Vec2 position);
  void PointerUp(int pointerId, Vec2 position);
  // Drops a pointer: EndDrag if dragging, no click.
  void PointerCancel(int pointerId);
  // Automation: a press and release at one point ("touch X Y"), and a press, moves
  // in `steps` even steps and a release ("drag X Y X2 Y2"), all at once.
  void Tap(Vec2 position, int pointerId = 0);
  void Drag(Vec2 from, Vec2 to, int steps = 10, int pointerId = 0);

  // Screen directions: (0,-1) is up. False when there was nothing to move to.
  bool Navigate(Vec2 direction);
  // False when nothing was selected to press.
  bool Submit();
  void TypeText(std::string_view text);
  void Backspace();

  // The object of the topmost raycast target at that point, or nullptr.
  GameObject* Raycast(Vec2 position) const;
  Selectable* selected() const;
  void SetSelected(Selectable* selectable);
  InputField* focusedField() const;

 private:
  bool Reachable(const Selectable& s) const;
  struct Pointer {
    Ref<GameObject> downObject;   // got PointerDown / PointerUp
    Ref<GameObject> clickObject;  // would be clicked on release
    Ref<GameObject> dragObject;   // gets the drag events
    Vec2 pressPosition{}, position{};
    bool dragging = false;
  };

  void EndEditUnlessOn(GameObject* hit);
  void Click(GameObject* object, PointerEventData& data);

  Engine& engine_;
  float screenW_ = 1280, screenH_ = 720;
  std::map<int, Pointer> pointers_;
  Ref<Selectable> selected_;
  Ref<InputField> focused_;
};

}  // namespace kl::ui
