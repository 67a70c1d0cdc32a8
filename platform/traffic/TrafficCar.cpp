#include "platform/traffic/TrafficCar.h"

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace kl {

void TrafficCar::OnCollisionEnter(const Collision& collision) {
  // Resting on the road is not a crash; a kinematic car cannot be knocked off its lane.
  if (collision.CompareTag(kRoadTag) || !physical()) return;
  wrecked_ = true;
}

bool TrafficCar::physical() const { return body_ && !body_->isKinematic(); }

}  // namespace kl
