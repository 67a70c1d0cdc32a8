#pragma once
// Base of the controls a player presses: Button, Toggle, Slider, InputField. A control
// responds only while its object is active in the hierarchy, the component is enabled,
// it is interactable, and no CanvasGroup above it forbids interaction.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Rect.h"

namespace kl {

class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  // Whether it would respond to a click right now.
  bool IsInteractable() const;

  // Hooks the pointer routing calls; `rect` is the control's screen rectangle.
  virtual void OnPointerDown(PointerEventData& /*event*/, const Rect& /*rect*/) {}
  virtual void OnDrag(PointerEventData& /*event*/, const Rect& /*rect*/) {}
  // Down and up on this same control.
  virtual void OnPointerClick(PointerEventData& /*event*/) {}
  virtual bool HandlesDrag() const { return false; }
  // The Return key on the keyboard-selected control.
  virtual void OnSubmit() {}
  // Arrow keys on the selected control; true when the control used the key (a slider
  // moves), false to let the selection move on.
  virtual bool OnMove(Vec2 /*direction*/) { return false; }

  // The control the keys have selected, for drawing its focus ring; set by the
  // event system, nullptr when the pointer was used last.
  static Selectable* Highlighted();
  static void SetHighlighted(Selectable* selectable);

 private:
  bool interactable_ = true;
};

}  // namespace kl
