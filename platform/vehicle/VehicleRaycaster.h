#pragma once
// How the vehicle's wheels find the ground: a ray through the physics world that passes
// through triggers and through the vehicle's own body.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

namespace kl {

class PhysicsWorld;
class Rigidbody;

class VehicleRaycaster : public btVehicleRaycaster {
 public:
  VehicleRaycaster(PhysicsWorld& world, const Rigidbody& chassis) : world_(world), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  PhysicsWorld& world_;
  const Rigidbody& chassis_;
};

}  // namespace kl
