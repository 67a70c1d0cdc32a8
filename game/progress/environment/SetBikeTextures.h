#pragma once
// Gives three materials the texture of the chosen vehicle ("Vehicle", from 1) when it
// starts. A stored number with no texture leaves the materials as they are, with a log line.
#include <vector>

#include "game/progress/environment/SceneLook.h"
#include "platform/engine/Component.h"

namespace kl {

class SetBikeTextures : public Component {
 public:
  void Start() override;
  void SetTexture() {}

  MaterialId mat1, mat2, mat3;
  std::vector<TextureId> textures;

 private:
  int index = 0;
};

}  // namespace kl
