#pragma once
// Dresses its scene's road and sky for the stored "Mode" when it starts: "Snow" takes
// entry 0 of both arrays, "Night" 1, "Nature" 2; any other value keeps the scene as designed.
#include <string_view>
#include <vector>

#include "game/progress/environment/SceneLook.h"
#include "platform/engine/Component.h"

namespace kl {

class SetTextures : public Component {
 public:
  void Start() override;
  // The arrays' index for a mode, or -1.
  static int IndexOf(std::string_view mode);

  MaterialId roadMaterial;
  std::vector<TextureId> textures;
  std::vector<SkyMaterial> skyBoxes;
};

}  // namespace kl
