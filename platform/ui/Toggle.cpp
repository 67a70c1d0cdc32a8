/*
 * Both setters, a click and a submit all end in Apply, which settles the value, the check mark and
 * the rest of the group before this toggle's listeners hear of it. Membership is two-sided: the
 * toggle refers to its group and the group lists the toggle, so joining, leaving and destruction
 * keep the group's list in step.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace kl {

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.get()) g->Remove(this);
}

void Toggle::setIsOn(bool on) { Apply(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

bool Toggle::Click() {
  if (!IsInteractable()) return false;
  setIsOn(!isOn_);
  return true;
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::setGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->Remove(this);
  group_ = group;
  if (group) {
    group->Add(this);
    // A toggle that joins while on wins over the member that was on before.
    if (isOn_) group->NotifyOn(this, true);
  }
}

void Toggle::OnPointerClick(PointerEventData& event) {
  if (Click()) event.Use();
}

void Toggle::Apply(bool on, bool notify) {
  ToggleGroup* g = group_.get();
  if (!on && isOn_ && g && !g->allowSwitchOff) return;
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  // Others go off before this one reports, so listeners see the group settled.
  if (on && g) g->NotifyOn(this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (Graphic* mark = graphic.get()) mark->setEnabled(isOn_);
}

}  // namespace kl
