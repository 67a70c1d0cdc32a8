/*
 * Turns a radius into a Bullet sphere: scale (1, -3, 2) on radius 0.5 gives 1.5. A new radius
 * calls ShapeChanged().
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace kl {

void SphereCollider::setRadius(float radius) {
  radius_ = std::fabs(radius);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale, bool /*inCompound*/) {
  float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return std::make_unique<btSphereShape>(radius_ * s);
}

}  // namespace kl
