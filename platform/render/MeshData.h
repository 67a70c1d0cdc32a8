#pragma once
// Triangle meshes built on the CPU, before they are uploaded with Renderer::CreateMesh.
// A front face's corners go so that Cross(b - a, c - a) points out of it. In the
// engine's left-handed world that is clockwise seen from outside, and so it is on
// screen: the renderer culls with clockwise front faces.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace kl {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  // Appends `other` moved by `transform`; normals follow the rotation part.
  void Append(const MeshData& other, const Mat4& transform = Mat4::Identity());
  // Radius of the sphere around the local origin that holds every vertex (for culling).
  float BoundingRadius() const;
  bool Empty() const { return indices.empty(); }
};

}  // namespace kl
