#pragma once
// A triangle list in local space. As static geometry it is an exact triangle mesh; on
// a moving body Bullet needs a convex shape, so there it becomes the mesh's convex hull.
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

class btTriangleMesh;

namespace kl {

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  // Three indices per triangle into `vertices`; out-of-range triangles are dropped.
  void SetTriangles(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  size_t triangleCount() const { return indices_.size() / 3; }

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale, bool inCompound) override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
  std::unique_ptr<btTriangleMesh> mesh_;  // referenced by the shape it was built for
};

}  // namespace kl
