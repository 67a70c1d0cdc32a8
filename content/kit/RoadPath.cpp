/*
 * Turns a list of corner points into a chain of samples and answers questions about it, by
 * distance along or by nearest point. The constructor does the rounding once; At, Project and
 * StraightAround then scan the same samples in order. They rely on s never decreasing from one
 * sample to the next. It adds up the straight pieces between samples, so on a bend it is slightly
 * shorter than the true arc.
 */
#include "content/kit/RoadPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kl::content::kit {
namespace {

constexpr float kArcStepRadians = 0.08f;  // about 4.6 degrees a piece

float Dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

float Length2(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
// A vector too short to divide by becomes +z, so two equal points still give a unit direction.
Vec2 Normalize2(Vec2 v) {
  const float l = Length2(v);
  return l > 1e-6f ? Vec2{v.x / l, v.y / l} : Vec2{0, 1};
}

RoadPath::RoadPath(const std::vector<Vec2>& points, float radius) {
  if (points.size() < 2) return;
  const size_t n = points.size();
  std::vector<float> legs(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) legs[i] = Length2(points[i + 1] - points[i]);
  auto add = [this](Vec2 p, Vec2 d, bool arc) {
    const float s = samples_.empty() ? 0 : samples_.back().s + Length2(p - samples_.back().position);
    samples_.push_back({p, d, s, arc});
  };
  add(points[0], Normalize2(points[1] - points[0]), false);
  for (size_t i = 1; i + 1 < n; ++i) {
    const Vec2 in = Normalize2(points[i] - points[i - 1]), out = Normalize2(points[i + 1] - points[i]);
    const float turn = std::atan2(Cross2(in, out), Dot2(in, out));  // + turns left
    const float half = std::fabs(turn) * 0.5f;
    if (radius <= 0 || !(half >= 1e-3f)) {  // also a corner whose legs give no direction
      add(points[i], in, false);
      continue;
    }
    // The arc meets each leg `t` from the corner; no more than half of either leg.
    float t = radius * std::tan(half);
    // Half a leg at most keeps the arcs at its two ends from overlapping. A right-angle bend of
    // radius 18 between legs of 20 wants t = 18 but gets 10, and r below shrinks to 10 with it.
    t = std::min({t, legs[i - 1] * 0.5f, legs[i] * 0.5f});
    const float r = t / std::tan(half);
    const Vec2 a = points[i] - in * t;
    add(a, in, false);
    const float side = turn > 0 ? 1.0f : -1.0f;  // centre to the left (+) or right
    const Vec2 left{-in.y, in.x};
    const Vec2 centre = a + left * (r * side);
    // A right angle gives 1.571 / 0.08 = 19.6, so 20 pieces; the slightest bend still gets two.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(turn) / kArcStepRadians)));
    const Vec2 from = a - centre;
    for (int k = 1; k <= steps; ++k) {
      const float angle = turn * static_cast<float>(k) / static_cast<float>(steps);
      const float c = std::cos(angle), s = std::sin(angle);
      // Rotating counter-clockwise in (x, z) is a left turn for a road heading +z.
      const Vec2 p{centre.x + from.x * c - from.y * s, centre.y + from.x * s + from.y * c};
      const Vec2 d{in.x * c - in.y * s, in.x * s + in.y * c};
      // The arc's last sample starts the following leg, so it is left unflagged.
      add(p, Normalize2(d), k < steps);
    }
  }
  add(points[n - 1], Normalize2(points[n - 1] - points[n - 2]), false);
}

PathSample RoadPath::At(float s) const {
  if (samples_.empty()) return {};
  if (s <= 0) return samples_.front();
  for (size_t i = 1; i < samples_.size(); ++i) {
    const PathSample& a = samples_[i - 1];
    const PathSample& b = samples_[i];
    if (s <= b.s) {
      const float span = b.s - a.s;
      const float t = span > 1e-6f ? (s - a.s) / span : 0;
      return {a.position + (b.position - a.position) * t, Normalize2(a.direction + (b.direction - a.direction) * t), s,
              a.onArc};
    }
  }
  return samples_.back();
}

void RoadPath::Project(Vec2 p, float& s, float& across) const {
  float best = std::numeric_limits<float>::infinity();
  s = 0;
  across = 0;
  for (size_t i = 1; i < samples_.size(); ++i) {
    const PathSample& a = samples_[i - 1];
    const Vec2 ab = samples_[i].position - a.position;
    const float len = Length2(ab);
    if (len < 1e-6f) continue;
    const Vec2 dir{ab.x / len, ab.y / len};
    // dir has unit length, so t is already a distance and adds straight to a.s.
    const float t = std::clamp(Dot2(p - a.position, dir), 0.0f, len);
    const Vec2 q = a.position + dir * t;
    const float d = Length2(p - q);
    if (d < best) {
      best = d;
      s = a.s + t;
      // For a piece heading +z, a point 3 m towards +x gives +3. A point straight ahead of the
      // line's end gives 0, however far off it is.
      across = Dot2(p - q, Right(dir));
    }
  }
}

bool RoadPath::StraightAround(float s, float margin) const {
  for (size_t i = 1; i < samples_.size(); ++i) {
    const PathSample& a = samples_[i - 1];
    const PathSample& b = samples_[i];
    if (b.s < s - margin || a.s > s + margin) continue;
    // An arc's first piece starts at an unflagged sample, so it is recognised by its far end.
    if (a.onArc || (b.onArc && b.s < s + margin)) return false;
  }
  return true;
}

}  // namespace kl::content::kit
