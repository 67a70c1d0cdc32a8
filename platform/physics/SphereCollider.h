#pragma once
// A sphere of `radius` around `center`; the largest axis of the object's scale applies.
#include "platform/physics/Collider.h"

namespace kl {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale, bool inCompound) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace kl
