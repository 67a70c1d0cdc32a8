#include "platform/vehicle/VehicleRaycaster.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace kl {

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
  Vec3 origin = FromBt(from);
  Vec3 span = FromBt(to) - origin;
  float length = Length(span);
  auto hit = world_.Raycast(origin, span, length, &chassis_);
  if (!hit || !hit->bulletObject) return nullptr;
  // Every solid object the world makes is a btRigidBody, static ones included, and the
  // vehicle applies friction against it as one.
  const btRigidBody* body = btRigidBody::upcast(hit->bulletObject);
  if (!body) return nullptr;
  result.m_hitPointInWorld = ToBt(hit->point);
  result.m_hitNormalInWorld = ToBt(hit->normal);
  result.m_distFraction = length > 0 ? hit->distance / length : 0;
  return const_cast<btRigidBody*>(body);
}

}  // namespace kl
