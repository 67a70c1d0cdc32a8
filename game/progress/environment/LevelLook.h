#pragma once
// The look a level is designed in ("Snow", "Night", ...), put on each time the level is
// switched on: the scene goes back to its designed look, then each material takes the
// look's texture and the sky the look's sky. A mode the player chose dresses the scene
// over it when the scene's SetTextures start. Headless nothing is installed to dress.
#include <string>
#include <vector>

#include "game/progress/environment/SceneLook.h"
#include "platform/engine/Component.h"

namespace kl {

class LevelLook : public Component {
 public:
  void OnEnable() override;

  struct Dressing {
    MaterialId material;
    std::vector<TextureId> textures;  // indexed like SetTextures' arrays
  };

  std::string look;
  std::vector<Dressing> dressings;
  std::vector<SkyMaterial> skies;  // indexed the same
};

}  // namespace kl
