/*
 * The list holds references that can go null, so readers go through toggles(), which gives them a
 * fresh list of the live ones. A Toggle adds and removes itself, and calls NotifyOn once it has
 * turned on.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace kl {

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.get()) out.push_back(t);
  return out;
}

void ToggleGroup::Add(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end())
    toggles_.emplace_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) { std::erase(toggles_, Ref<Toggle>(toggle)); }

void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
  // Walks a copy, so a listener that joins or leaves the group here does not disturb the loop.
  for (Toggle* t : toggles()) {
    if (t == on || !t->isOn()) continue;
    // Bypasses the "stays on" rule, which guards against the player, not the group.
    t->isOn_ = false;
    t->ShowGraphic();
    if (notify) t->onValueChanged.Invoke(false);
  }
}

}  // namespace kl
