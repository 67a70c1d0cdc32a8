#pragma once
// Draws the minimap's state on the interface: the level's roads, an arrow for the
// target at the centre and an icon for every mark; goals beyond the rim sit on the
// rim, pointing the way. Roads come from the level object's MapRoads, or failing that
// from its children tagged "Road" with a box collider. Pieces are pooled and reused.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/minimap/Minimap.h"
#include "platform/ui/Color.h"

namespace kl {

class MinimapView : public Component {
 public:
  float mapSize = 200;  // reference pixels across the round map

  // The level whose roads are drawn; read each frame, the roads gathered again only
  // when it changes.
  std::function<GameObject*()> level;
  Ref<GameObject> roadLayer;
  Ref<GameObject> markLayer;
  Ref<GameObject> player;

  void LateUpdate() override;

  // Cuts the segment a-b to the circle of radius r about the centre; false when no
  // part of it lies inside.
  static bool Clip(Vec2& a, Vec2& b, float r);

 private:
  struct Road {
    Vec3 from, to;
    float width;
  };

  void CollectRoads();

  Ref<GameObject> roadsOf_;
  std::vector<Road> roads_;
  std::vector<MinimapMark> marks_;
  std::vector<Ref<GameObject>> roadPool_, markPool_;
};

}  // namespace kl
