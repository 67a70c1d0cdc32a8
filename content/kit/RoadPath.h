#pragma once
// A road's centre line: straight legs between its points, every inner corner rounded
// into an arc of the road's radius (shrunk where the legs are too short for it).
// Positions are on the ground (x, z); `s` is the distance along the line.
#include <vector>

#include "platform/engine/Math.h"

namespace kl::content::kit {

struct PathSample {
  Vec2 position;
  Vec2 direction;  // unit, along the road
  float s = 0;
  bool onArc = false;
};

class RoadPath {
 public:
  RoadPath() = default;
  // `points` needs two or more; `radius` 0 keeps sharp corners.
  RoadPath(const std::vector<Vec2>& points, float radius);

  const std::vector<PathSample>& samples() const { return samples_; }
  float length() const { return samples_.empty() ? 0 : samples_.back().s; }
  // The point and direction `s` metres along (clamped to the ends).
  PathSample At(float s) const;
  // The nearest point of the line to `p`: its distance along and how far across (+ right).
  void Project(Vec2 p, float& s, float& across) const;
  // Whether the line is straight around `s`, `margin` metres each way.
  bool StraightAround(float s, float margin) const;

  // Right of a direction on the ground: +x for a road heading +z.
  static Vec2 Right(Vec2 direction) { return {direction.y, -direction.x}; }

 private:
  std::vector<PathSample> samples_;
};

float Length2(Vec2 v);
Vec2 Normalize2(Vec2 v);

}  // namespace kl::content::kit
