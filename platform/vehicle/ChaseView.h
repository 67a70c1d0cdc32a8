#pragma once
// One way the chase camera can look at its vehicle.
#include "platform/engine/Math.h"

namespace kl {

struct ChaseView {
  float distance = 6;     // behind the target, along its flattened forward
  float height = 2.2f;    // above the target
  float lookHeight = 1;   // the point looked at, above the target
  float fov = 60;         // vertical, degrees
  float damping = 6;      // how fast the camera catches up, per second
  // Kept out of walls: a sphere of this radius is swept from the point looked at to the
  // camera, and the camera stops where it meets still scenery, at once, so no wall is
  // seen from inside; once the way clears it goes back out at `easeOut` per second.
  // 0 leaves the camera where the view puts it.
  float clearance = 0.3f;
  float easeOut = 2;
  // Riding on the vehicle (a hood or cockpit view): fixed at `offset` in its local space.
  bool attached = false;
  Vec3 offset{};
};

}  // namespace kl
