#pragma once
// The nearest solid surface a ray met.
#include "platform/engine/Math.h"

class btCollisionObject;

namespace kl {

class Collider;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  const btCollisionObject* bulletObject = nullptr;  // for controllers built on Bullet
};

}  // namespace kl
