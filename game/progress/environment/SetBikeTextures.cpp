/*
 * Looks up the chosen vehicle's texture and sets it on three materials through the installed
 * SceneLook.
 */
#include "game/progress/environment/SetBikeTextures.h"

#include <string>

#include "game/keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void SetBikeTextures::Start() {
  // Vehicle 1 uses entry 0; a stored 0 gives -1 and is refused before the cast to size_t.
  index = PlayerPrefs::GetInt(keys::Vehicle) - 1;
  if (index < 0 || static_cast<size_t>(index) >= textures.size()) {
    LogWarning("SetBikeTextures: vehicle " + std::to_string(index + 1) + " has no texture; materials kept");
    return;
  }
  SceneLook* look = SceneLook::Current();
  if (!look) return;
  const TextureId texture = textures[static_cast<size_t>(index)];
  for (MaterialId m : {mat1, mat2, mat3}) look->SetMainTexture(m, texture);
}

}  // namespace kl
