/*
 * Turns the stored mode into one index that picks both the road texture and the sky.
 */
#include "game/progress/environment/SetTextures.h"

#include <string>

#include "game/keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

int SetTextures::IndexOf(std::string_view mode) {
  if (mode == "Snow") return 0;
  if (mode == "Night") return 1;
  if (mode == "Nature") return 2;
  return -1;
}

void SetTextures::Start() {
  const int index = IndexOf(PlayerPrefs::GetString(keys::Mode));
  SceneLook* look = SceneLook::Current();
  if (index < 0 || !look) return;
  const auto i = static_cast<size_t>(index);
  // Both arrays are checked before anything is changed, so the road never gets a new texture
  // without its matching sky.
  if (i >= textures.size() || i >= skyBoxes.size()) {
    LogWarning("SetTextures: no road texture or sky for mode index " + std::to_string(index));
    return;
  }
  look->SetMainTexture(roadMaterial, textures[i]);
  look->SetSky(skyBoxes[i]);
}

}  // namespace kl
