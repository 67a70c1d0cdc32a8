#pragma once
// A box of `size` (full extents, local space) around `center`.
#include "platform/physics/Collider.h"

namespace kl {

class BoxCollider : public Collider {
 public:
  Vec3 size() const { return size_; }
  void setSize(Vec3 size);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale, bool inCompound) override;

 private:
  Vec3 size_ = Vec3::One();
};

}  // namespace kl
