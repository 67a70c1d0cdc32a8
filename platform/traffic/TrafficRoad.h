#pragma once
// One straight road as traffic sees it: the top face of a "Road" box, its length along
// the box's local Z and its width along local X, with one lane each way. Traffic keeps
// to the right, so the lane heading along the road's +Z lies on its +X half.
#include <optional>

#include "platform/engine/Math.h"

namespace kl {

class BoxCollider;

struct TrafficRoad {
  Vec3 start;             // world: middle of the start edge, on the surface
  Vec3 axis{0, 0, 1};     // world, unit: start to end
  Vec3 right{1, 0, 0};    // world, unit: across the road
  Vec3 up{0, 1, 0};       // world, unit: out of the surface
  float length = 0;
  float width = 0;

  // The road a box describes; nothing for a box with no length or no width.
  static std::optional<TrafficRoad> FromCollider(const BoxCollider& box);

  // A point on the lane of traffic going along the road (dir > 0) or back (dir < 0),
  // `along` metres from the start.
  Vec3 LanePoint(float along, int dir) const;
  Vec3 LaneForward(int dir) const { return dir > 0 ? axis : -axis; }
  float Along(Vec3 world) const { return Dot(world - start, axis); }
  // The stretch [from, to] of the road whose centre line lies within `radius` of
  // `centre`; false when no part does.
  bool Reach(Vec3 centre, float radius, float& from, float& to) const;
};

}  // namespace kl
