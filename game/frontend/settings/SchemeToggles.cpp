/*
 * Gives settings panels two lookups that tolerate missing objects: the toggle matching the stored
 * scheme, and a panel's Dialogue.
 */
#include "game/frontend/settings/SchemeToggles.h"

#include <string>

#include "game/frontend/Dialogue.h"
#include "game/keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void SwitchOnStored(std::initializer_list<std::pair<std::string_view, Ref<Toggle>>> toggles) {
  const std::string stored = PlayerPrefs::GetString(keys::Controls);
  // Only a toggle with the stored name is touched; the others are not switched off here.
  for (const auto& [scheme, toggle] : toggles)
    if (scheme == stored)
      if (Toggle* t = toggle.get()) t->setIsOn(true);
}

Dialogue* PanelDialogue(const Ref<GameObject>& panel, std::string_view owner) {
  GameObject* o = panel.get();
  Dialogue* d = o ? o->GetComponent<Dialogue>() : nullptr;
  if (!d) LogError(std::string(owner) + " has no panel with a Dialogue");
  return d;
}

}  // namespace kl
