#pragma once
// Where the kit's models, materials and textures meet the renderer. The windowed game
// attaches its renderer and the render list it fills each frame; headless nothing is
// attached and every call that would upload does nothing, so scenes build the same.
// Main thread only, like the renderer.
#include <array>
#include <cstdint>
#include <unordered_map>

#include "content/kit/Looks.h"
#include "content/kit/Model.h"
#include "game/progress/environment/SceneLook.h"
#include "platform/render/Material.h"
#include "platform/render/MeshUploader.h"

namespace kl {
class Renderer;
struct RenderList;
}  // namespace kl

namespace kl::content::kit {

class KitGpu : public SceneLook, public MeshUploader {
 public:
  // Makes the kit's materials and the environments' textures on `renderer`, and
  // installs itself as the scene look. Detach before the renderer goes.
  static void Attach(Renderer& renderer, RenderList& list);
  // Starts drawing the environments' textures on a worker, so that Attach only uploads
  // them: the window's start-up no longer waits for their pixels. Optional.
  static void PrepareTextures();
  static void Detach();
  static KitGpu* Current();

  Renderer& renderer() { return renderer_; }
  MaterialId material(KitMaterial m) const { return materials_[static_cast<size_t>(m)]; }
  // The environments' textures for one kit material, indexed like the mode table.
  const std::array<TextureId, kModes>& textures(KitMaterial m) const { return textures_[static_cast<size_t>(m)]; }
  // Meshes belong to whoever uploads them: they release them (MeshUploader::Release)
  // when they go. Slots are the kit's materials.
  MeshId Upload(const MeshData& mesh) override;
  MaterialId material(uint8_t slot) const override {
    return slot < kKitMaterials ? materials_[slot] : MaterialId{};
  }
  uint64_t generation() const override { return generation_; }
  // Back to the look a scene has before a mode dresses it ("Nature").
  void ResetLook() override;

  void SetMainTexture(MaterialId material, TextureId texture) override;
  void SetSky(const SkyMaterial& sky) override;

  KitGpu(Renderer& renderer, RenderList& list);
  ~KitGpu() override;

 protected:
  void Destroy(MeshId mesh) override;

 private:
  Renderer& renderer_;
  RenderList& list_;
  std::array<MaterialId, kKitMaterials> materials_{};
  std::array<Material, kKitMaterials> designed_{};
  std::array<std::array<TextureId, kModes>, kKitMaterials> textures_{};
  std::unordered_map<uint32_t, Material> current_;  // by material id
  uint64_t generation_ = 0;
};

}  // namespace kl::content::kit
