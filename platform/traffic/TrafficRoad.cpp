/*
 * Reads a road off a box's top face, then answers lane and range questions in metres from its
 * start edge.
 */
#include "platform/traffic/TrafficRoad.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"

namespace kl {

std::optional<TrafficRoad> TrafficRoad::FromCollider(const BoxCollider& box) {
  const Transform& t = box.gameObject()->transform();
  Vec3 size = Scale(box.size(), t.lossyScale());
  // A mirrored scale makes sizes negative; the extents need magnitudes.
  size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  if (!(size.x > 0) || !(size.z > 0)) return std::nullopt;
  TrafficRoad road;
  road.axis = Normalize(t.forward());
  road.right = Normalize(t.right());
  road.up = Normalize(t.up());
  road.length = size.z;
  road.width = size.x;
  Vec3 top = t.TransformPoint(box.center()) + road.up * (size.y * 0.5f);
  road.start = top - road.axis * (size.z * 0.5f);
  return road;
}

Vec3 TrafficRoad::LanePoint(float along, int dir) const {
  // Each lane's middle is a quarter of the width from the centre line: 2 m on an 8 m road.
  float side = dir > 0 ? 0.25f : -0.25f;
  return start + axis * along + right * (side * width);
}

bool TrafficRoad::Reach(Vec3 centre, float radius, float& from, float& to) const {
  // |start + axis*s - centre|^2 <= r^2 is a quadratic in s with a unit leading term.
  Vec3 d = start - centre;
  float b = Dot(axis, d);
  // For a centre 30 m to the side at s = 50 and radius 50, b is -50 and disc 1600, giving 10 to
  // 90.
  float disc = b * b - (Dot(d, d) - radius * radius);
  if (disc < 0) return false;
  float root = std::sqrt(disc);
  from = std::max(0.0f, -b - root);
  to = std::min(length, -b + root);
  // A circle wholly beyond one end leaves from past to after the clamping.
  return to > from;
}

}  // namespace kl
