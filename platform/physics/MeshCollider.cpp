/*
 * Filters a triangle list once when it is set, then builds Bullet shapes from it on demand. The
 * triangle mesh shape reads mesh_ and needs it alive, while the hull holds its own points. With no
 * valid triangle there is no shape.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Log.h"
#include "platform/physics/BulletConvert.h"

namespace kl {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetTriangles(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  // Rounds down to complete triangles: 8 indices give 6, and the last two are ignored.
  size_t whole = indices.size() / 3 * 3;
  if (whole != indices.size()) LogWarning("MeshCollider: index count is not a multiple of 3");
  std::vector<uint32_t> kept;
  kept.reserve(whole);
  for (size_t i = 0; i < whole; i += 3) {
    if (indices[i] < vertices.size() && indices[i + 1] < vertices.size() &&
        indices[i + 2] < vertices.size()) {
      kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    } else {
      LogWarning("MeshCollider: triangle " + std::to_string(i / 3) + " indexes past the vertices");
    }
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(kept);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(Vec3 scale, bool inCompound) {
  if (indices_.empty()) return nullptr;
  if (inCompound) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (uint32_t i : indices_) hull->addPoint(ToBt(Scale(vertices_[i] - center(), scale)), false);
    hull->recalcLocalAabb();
    return hull;
  }
  // The shape points at this mesh; an older shape is only ever freed afterwards,
  // and freeing one never reads its mesh.
  mesh_ = std::make_unique<btTriangleMesh>();
  for (size_t i = 0; i < indices_.size(); i += 3) {
    // The center is subtracted because an own object is placed at the transformed center. With
    // vertex x 2, center 1 and scale 3, the shape holds 3 and its origin sits at 3, so the vertex
    // lands at 6, as without a center.
    mesh_->addTriangle(ToBt(Scale(vertices_[indices_[i]] - center(), scale)),
                       ToBt(Scale(vertices_[indices_[i + 1]] - center(), scale)),
                       ToBt(Scale(vertices_[indices_[i + 2]] - center(), scale)));
  }
  return std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
}

}  // namespace kl
