/*
 * Merges meshes into one vertex and index list and measures the result.
 */
#include "platform/render/MeshData.h"

#include <algorithm>

namespace kl {

void MeshData::Append(const MeshData& other, const Mat4& transform) {
  // Taken before any vertex is added: with 4 already here, the other mesh's indices 0, 1, 2 become
  // 4, 5, 6.
  auto base = static_cast<uint32_t>(vertices.size());
  Vec3 origin = transform.MultiplyPoint(Vec3::Zero());
  for (const Vertex& v : other.vertices) {
    // Direction = moved point minus moved origin: rotation and scale, no translation.
    Vec3 n = Normalize(transform.MultiplyPoint(v.normal) - origin);
    vertices.push_back({transform.MultiplyPoint(v.position), n, v.uv});
  }
  for (uint32_t i : other.indices) indices.push_back(base + i);
}

float MeshData::BoundingRadius() const {
  float r = 0;
  for (const Vertex& v : vertices) r = std::max(r, Length(v.position));
  return r;
}

}  // namespace kl
