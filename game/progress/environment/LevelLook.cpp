/*
 * On enable, returns the installed scene to its design, then uses one index, found from the look's
 * name, for both textures and sky.
 */
#include "game/progress/environment/LevelLook.h"

#include "game/progress/environment/SetTextures.h"

namespace kl {

void LevelLook::OnEnable() {
  SceneLook* scene = SceneLook::Current();
  if (!scene) return;
  scene->ResetLook();
  const int index = SetTextures::IndexOf(look);
  // An unknown look therefore leaves the scene as designed.
  if (index < 0) return;
  const auto i = static_cast<size_t>(index);
  for (const Dressing& d : dressings)
    if (i < d.textures.size()) scene->SetMainTexture(d.material, d.textures[i]);
  if (i < skies.size()) scene->SetSky(skies[i]);
}

}  // namespace kl
