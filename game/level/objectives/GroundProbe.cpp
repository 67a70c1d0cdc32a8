#include "game/level/objectives/GroundProbe.h"

#include "game/level/objectives/Car.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace kl {

void GroundProbe::FixedUpdate() {
  PhysicsWorld* world = PhysicsWorld::Current();
  Car* c = car.get();
  if (!world || !c) return;
  const auto* body = gameObject()->GetComponent<Rigidbody>();
  const auto hit = world->Raycast(transform().position(), Vec3{0, -1, 0}, reach, body);
  const bool onGround = hit && hit->collider && hit->collider->CompareTag("Ground");
  // The ground lies under a river's water too: a vehicle falling in sees it in the step
  // its body meets the river's volume, before that volume's trigger has fired. Standing
  // on it for a second step lets the river name the cause first.
  stepsOnGround_ = onGround ? stepsOnGround_ + 1 : 0;
  if (stepsOnGround_ == 2) c->OnWheelsOnGround();
}

}  // namespace kl
