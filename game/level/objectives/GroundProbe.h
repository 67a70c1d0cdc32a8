#pragma once
// On the vehicle: tells its Car when the wheels stand on the ground off the course. The
// body rides too high to touch the ground, whatever the vehicle, and a trigger low
// enough to would dip into a river's volume under a bridge's deck: a ray down from the
// vehicle finds what it stands on, the first solid under it (a road, shoulder, lot,
// yard or bridge before the ground half a metre below them).
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class Car;

class GroundProbe : public Component {
 public:
  void FixedUpdate() override;

  Ref<Car> car;
  // From the vehicle's origin down to its wheels' contact and a little more.
  float reach = 1;

 private:
  int stepsOnGround_ = 0;
};

}  // namespace kl
