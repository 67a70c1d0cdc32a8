#pragma once
// The materials and the sky as the environment components change them. The windowed
// game installs one that reaches the renderer; headless nothing is installed, and the
// components change nothing (there is nothing drawn to dress).
#include "platform/render/RenderIds.h"
#include "platform/render/RenderList.h"

namespace kl {

// A sky: its colours and the light it casts on the scene.
struct SkyMaterial {
  SkyColors colors;
  DirectionalLight light;
  bool lampsLit = false;  // street lights and headlights shine under it (night)
};

class SceneLook {
 public:
  virtual ~SceneLook() = default;
  // The main texture of a material: every object that uses the material shows it.
  virtual void SetMainTexture(MaterialId material, TextureId texture) = 0;
  virtual void SetSky(const SkyMaterial& sky) = 0;
  // Back to the materials and sky as designed, before any mode dressed them.
  virtual void ResetLook() {}

  // The installed one, or null.
  static SceneLook* Current();
  static void Install(SceneLook* look);
};

}  // namespace kl
