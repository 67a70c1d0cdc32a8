#pragma once
// What the renderer keeps on the GPU, behind the handles the game holds: meshes (vertex
// arrays ready for instanced drawing), materials and textures. Ids are never reused,
// so a stale handle finds nothing and draws nothing. Main thread, on the GL context.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderIds.h"

namespace kl {

struct TextureOptions {
  bool repeat = false;   // wrap instead of clamping (ground textures)
  bool mipmaps = false;  // for textures seen at a slant in the 3D scene
};

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
  float radius = 0;  // around the mesh's origin, for culling
};

class GpuResources {
 public:
  // Vertex attribute of the first of the four instance columns (a mat4 per instance);
  // every mesh's vertex array has them enabled, pointed per batch.
  static constexpr unsigned kInstanceLocation = 3;

  GpuResources();  // makes the white texture
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  MeshId CreateMesh(const MeshData& mesh);
  void DestroyMesh(MeshId mesh);
  // Null for none, a stale id or one never made.
  const GpuMesh* Mesh(MeshId id) const {
    if (!id.Valid() || id.value > meshes_.size()) return nullptr;
    const Slot& slot = meshes_[id.value - 1];
    return slot.alive ? &slot.mesh : nullptr;
  }

  MaterialId CreateMaterial(const Material& material);
  void SetMaterial(MaterialId id, const Material& material);
  const Material* FindMaterial(MaterialId id) const {
    return id.Valid() && id.value <= materials_.size() ? &materials_[id.value - 1] : nullptr;
  }
  // Valid ids only (checked by whoever let the id into a frame).
  const Material& MaterialAt(uint32_t id) const { return materials_[id - 1]; }

  TextureId CreateTexture(int width, int height, const uint8_t* rgba, TextureOptions options);
  void DestroyTexture(TextureId texture);
  // The GL name, or 0 for none or a freed texture.
  unsigned GlTexture(TextureId id) const;
  // One live texture of each kind a sampler tells apart (wrap, mipmaps, power-of-two
  // sides), oldest first: what the renderer's warm-up draws with.
  std::vector<TextureId> TextureKinds() const;
  // 1x1 white: what an untextured material samples.
  unsigned WhiteTexture() const { return whiteTexture_; }

 private:
  struct Slot {
    GpuMesh mesh;
    bool alive = false;
  };
  std::vector<Slot> meshes_;             // MeshId.value - 1
  std::vector<Material> materials_;      // MaterialId.value - 1
  struct GpuTexture {
    unsigned name = 0;
    int kind = 0;  // see TextureKinds
  };
  std::unordered_map<uint32_t, GpuTexture> textures_;
  uint32_t nextTexture_ = 1;
  unsigned whiteTexture_ = 0;
};

}  // namespace kl
