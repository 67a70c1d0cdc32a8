/*
 * Owns the OpenGL meshes and textures, plus the material records, and hands out small ids for
 * them. Mesh and material ids are a vector position plus one, while texture ids come from a
 * counter and are looked up in a map. The code issues GL calls directly, so a GL context must be
 * current when an object is created or destroyed, including in the constructor and destructor.
 */
#include "platform/render/GpuResources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/engine/Log.h"

namespace kl {

// Three floats for attribute 0, three for the normal and two for uv make 8, with no padding
// between them.
static_assert(sizeof(Vertex) == 8 * sizeof(float), "Vertex is uploaded as it is");

GpuResources::GpuResources() {
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; without this the one-level texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuResources::~GpuResources() {
  // Ids start at 1. DestroyMesh empties a slot without shrinking the vector, so the bound holds
  // during the loop.
  for (uint32_t i = 1; i <= meshes_.size(); ++i) DestroyMesh({i});
  for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.name);
  glDeleteTextures(1, &whiteTexture_);
}

MeshId GpuResources::CreateMesh(const MeshData& data) {
  if (data.Empty()) {
    LogWarning("render: empty mesh not created");
    return {};
  }
  GpuMesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glGenBuffers(1, &mesh.ibo);
  // The vertex array records the index buffer binding and the attribute setup, so it has to be
  // bound before both.
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // A null pointer here is offset 0: the attribute reads the first three floats of each Vertex.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  // The instance columns are pointed into the shared instance buffer per batch.
  for (GLuint c = 0; c < 4; ++c) {
    // A matrix takes four consecutive attribute locations, one per column. Divisor 1 advances them
    // once per instance instead of once per vertex.
    glEnableVertexAttribArray(kInstanceLocation + c);
    glVertexAttribDivisor(kInstanceLocation + c, 1);
  }
  // Unbound so that a later index buffer binding does not replace this mesh's own.
  glBindVertexArray(0);
  mesh.indexCount = static_cast<int>(data.indices.size());
  // Measured in the mesh's own space; Batcher multiplies it by the model's scale.
  mesh.radius = data.BoundingRadius();
  meshes_.push_back({mesh, true});
  // The size after the push is the position plus one, so the first mesh gets id 1.
  return {static_cast<uint32_t>(meshes_.size())};
}

void GpuResources::DestroyMesh(MeshId id) {
  if (!Mesh(id)) return;
  Slot& slot = meshes_[id.value - 1];
  glDeleteVertexArrays(1, &slot.mesh.vao);
  glDeleteBuffers(1, &slot.mesh.vbo);
  glDeleteBuffers(1, &slot.mesh.ibo);
  slot = Slot{};  // ids are not reused, so a stale id draws nothing
}

MaterialId GpuResources::CreateMaterial(const Material& material) {
  materials_.push_back(material);
  return {static_cast<uint32_t>(materials_.size())};
}

void GpuResources::SetMaterial(MaterialId id, const Material& material) {
  // Checked before the subtraction below, where an id of 0 would wrap to a huge index.
  if (!FindMaterial(id)) {
    LogWarning("render: SetMaterial on an unknown material");
    return;
  }
  // Replaced in place, so the id stays valid and items that use it pick up the new values.
  materials_[id.value - 1] = material;
}

TextureId GpuResources::CreateTexture(int width, int height, const uint8_t* rgba,
                                      TextureOptions options) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  // The caller must supply width * height * 4 bytes, 16 for a 2x2 image; that length cannot be
  // checked here.
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize || !rgba) {
    LogError("render: bad texture size " + std::to_string(width) + "x" + std::to_string(height));
    return {};
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are read without padding. This setting belongs to the context and stays in force after
  // the call.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (options.mipmaps) {
    // Needs level 0 uploaded first, as the smaller levels are computed from it.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  TextureId id{nextTexture_++};
  // A power of two has a single bit set: 64 & 63 is 0, while 60 & 59 is 56. Zero would pass too,
  // but the size check above has ruled it out.
  const auto pot = [](int n) { return (n & (n - 1)) == 0; };
  // The kind packs four yes-or-no properties into bits: a repeating 64x60 texture with mipmaps
  // gets 1 + 2 + 4 = 7.
  textures_[id.value] = {texture, (options.repeat ? 1 : 0) | (options.mipmaps ? 2 : 0) | (pot(width) ? 4 : 0) |
                                      (pot(height) ? 8 : 0)};
  return id;
}

void GpuResources::DestroyTexture(TextureId id) {
  auto it = textures_.find(id.value);
  // An unknown or already destroyed id is ignored.
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second.name);
  textures_.erase(it);
}

unsigned GpuResources::GlTexture(TextureId id) const {
  auto it = textures_.find(id.value);
  // 0 is the name OpenGL reserves for no texture object of ours.
  return it == textures_.end() ? 0 : it->second.name;
}

std::vector<TextureId> GpuResources::TextureKinds() const {
  std::unordered_map<int, uint32_t> oldest;  // by kind
  for (const auto& [id, texture] : textures_) {
    auto [it, fresh] = oldest.try_emplace(texture.kind, id);
    // Ids only grow, so the smallest one is the oldest texture of its kind still alive. Taking the
    // minimum makes the choice independent of the map's order.
    if (!fresh) it->second = std::min(it->second, id);
  }
  std::vector<TextureId> kinds;
  for (const auto& [kind, id] : oldest) kinds.push_back({id});
  // Sorted because the order of an unordered_map is unspecified.
  std::sort(kinds.begin(), kinds.end(), [](TextureId a, TextureId b) { return a.value < b.value; });
  return kinds;
}

}  // namespace kl
