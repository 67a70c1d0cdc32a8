#pragma once
// What the settings panels share about their scheme toggles.
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Toggle.h"

namespace kl {

class Dialogue;

inline bool IsOn(const Ref<Toggle>& toggle) {
  const Toggle* t = toggle.get();
  return t && t->isOn();
}

// Switches on the toggle named by the stored "Controls"; any other value leaves the
// toggles as the scene has them.
void SwitchOnStored(std::initializer_list<std::pair<std::string_view, Ref<Toggle>>> toggles);

// The Dialogue on a panel object, or null (logged) when there is none.
Dialogue* PanelDialogue(const Ref<GameObject>& panel, std::string_view owner);

}  // namespace kl
