#pragma once
// One lane as traffic follows it: a line of points on the road surface, in the lane's
// direction, and where a car may go on from it. Lanes come from the level's road
// network; a turn across a junction is a short lane of its own (a connector).
#include <vector>

#include "platform/engine/Math.h"

namespace kl {

struct TrafficLane {
  std::vector<Vec3> points;
  std::vector<float> s;  // distance along, per point

  struct Link {
    int lane = -1;
    float along = 0;         // where the car enters `lane`
    bool turnRound = false;  // the lane back at a free end of the road
  };
  std::vector<Link> next;  // at its end

  struct Exit {
    float along = 0;  // where a car may leave this lane
    int lane = -1;    // onto this connector
  };
  std::vector<Exit> exits;

  bool connector = false;  // no car is put down on one
  int road = -1;
  int direction = 1;  // +1 along its road's own direction, -1 against it

  float length() const { return s.empty() ? 0 : s.back(); }
  Vec3 PointAt(float along) const;
  Vec3 ForwardAt(float along) const;
  // The distance along the lane of the point of its line nearest to `p`.
  float Project(Vec3 p) const;
};

}  // namespace kl
