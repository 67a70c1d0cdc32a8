#pragma once
// The roads a minimap draws for one level: centre lines with their widths, in world
// space, set by the level's builder. A map reads this instead of guessing roads from
// colliders, so a level made of curved road meshes still shows its roads.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace kl {

class MapRoads : public Component {
 public:
  struct Segment {
    Vec3 from, to;
    float width = 0;
  };
  std::vector<Segment> segments;
};

}  // namespace kl
