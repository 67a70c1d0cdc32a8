#include "platform/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/physics/BulletConvert.h"

namespace kl {

void BoxCollider::setSize(Vec3 size) {
  size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale, bool /*inCompound*/) {
  Vec3 half = Scale(size_, {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) * 0.5f;
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet's default margin sits inside the box; keep it below the smallest half-extent.
  float smallest = std::min({half.x, half.y, half.z});
  shape->setMargin(std::min(0.04f, smallest * 0.5f));
  return shape;
}

}  // namespace kl
