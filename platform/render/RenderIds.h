#pragma once
// Handles to what the renderer owns. Zero is "none", so a default handle draws nothing
// (or, for a texture, means "no texture").
#include <cstdint>

namespace kl {

struct MeshId {
  uint32_t value = 0;
  bool Valid() const { return value != 0; }
  friend bool operator==(MeshId, MeshId) = default;
};

struct MaterialId {
  uint32_t value = 0;
  bool Valid() const { return value != 0; }
  friend bool operator==(MaterialId, MaterialId) = default;
};

struct TextureId {
  uint32_t value = 0;
  bool Valid() const { return value != 0; }
  friend bool operator==(TextureId, TextureId) = default;
};

}  // namespace kl
