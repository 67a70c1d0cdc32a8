/*
 * Turns a distance along the lane into a position or heading, and a world point back into a
 * distance. The methods walk the segments in order and rely on s holding one ascending entry per
 * point.
 */
#include "platform/traffic/TrafficLane.h"

#include <algorithm>

namespace kl {

Vec3 TrafficLane::PointAt(float along) const {
  if (points.empty()) return {};
  if (along <= 0) return points.front();
  for (size_t i = 1; i < points.size(); ++i)
    if (along <= s[i]) {
      // With s 10 and 20, along 15 gives 0.5; coincident points would divide by zero.
      const float span = s[i] - s[i - 1];
      return Lerp(points[i - 1], points[i], span > 1e-6f ? (along - s[i - 1]) / span : 0);
    }
  return points.back();
}

Vec3 TrafficLane::ForwardAt(float along) const {
  if (points.size() < 2) return Vec3::Forward();
  // Past the end, the last segment's heading holds.
  for (size_t i = 1; i < points.size(); ++i)
    if (along <= s[i] || i + 1 == points.size()) return Normalize(points[i] - points[i - 1]);
  return Vec3::Forward();
}

float TrafficLane::Project(Vec3 p) const {
  float best = 1e30f, at = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec3 a = points[i - 1], ab = points[i] - a;
    const float len2 = Dot(ab, ab);
    const float t = len2 > 1e-9f ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
    const float d = Distance(p, a + ab * t);
    if (d < best) {
      best = d;
      at = s[i - 1] + (s[i] - s[i - 1]) * t;
    }
  }
  return at;
}

}  // namespace kl
