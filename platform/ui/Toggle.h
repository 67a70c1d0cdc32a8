#pragma once
// An on/off switch. Optionally in a ToggleGroup, which keeps exactly one member on.
// The optional graphic (a check mark) is enabled while the toggle is on.
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace kl {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;

  ~Toggle() override;

  bool isOn() const { return isOn_; }
  // Fires onValueChanged only when the value changes. In a group that does not allow
  // switching off, turning off the member that is on is refused.
  void setIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // A click flips the toggle, when it is interactable. Returns whether it acted.
  bool Click();

  ToggleGroup* group() const;
  void setGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& event) override;
  void OnSubmit() override { Click(); }
  void OnEnable() override { ShowGraphic(); }

 private:
  friend class ToggleGroup;
  void Apply(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace kl
