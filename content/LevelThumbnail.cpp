/*
 * Draws a small map of a level from its data and lets a holder object show such a map for the
 * stored level. The extent of the road points decides one scale and one centre, and roads, goals,
 * hand-over point and start are all placed through that same mapping, so they stay in register.
 * The stored-level path makes its picture through a callback that calls the same drawing function.
 */
#include "content/LevelThumbnail.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/LevelBuilder.h"
#include "game/frontend/widgets/StoredLevelPicture.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace kl::content {
namespace {

namespace style = ui::style;

constexpr float kMargin = 0.12f;  // share of the place left free round the layout

// The box starts inside out, so the first point added sets all four sides; x0 must stay declared
// first because the others are initialised from it.
struct Bounds {
  float x0 = std::numeric_limits<float>::max(), z0 = x0, x1 = -x0, z1 = -x0;
  void Add(float x, float z) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    z0 = std::min(z0, z);
    z1 = std::max(z1, z);
  }
};

}  // namespace

void ShowsStoredLevelThumbnail(GameObject* holder, Place place) {
  auto* shows = holder->AddComponent<StoredLevelPicture>();
  shows->count = static_cast<int>(ShippedLevels().size());
  // The callback outlives this call, so it keeps a Ref to the holder and gives null once that no
  // longer resolves.
  shows->make = [holder = Ref<GameObject>(holder), place](int level) -> GameObject* {
    GameObject* h = holder.get();
    // Levels count from 1 here: level 3 reads element 2.
    return h ? LevelThumbnail(h, ShippedLevels()[static_cast<size_t>(level) - 1], place) : nullptr;
  };
}

GameObject* LevelThumbnail(GameObject* parent, const LevelData& level, Place place) {
  GameObject* map = Panel(parent, "Thumbnail", place);
  map->AddComponent<Image>(std::string(style::kRound))->setColor({0.2f, 0.36f, 0.22f, 1});
  // Without roads the bounds would still be inside out, so only the background is returned.
  if (level.roads.empty()) {
    PicturesOnly(map);
    return map;
  }
  Bounds b;
  for (const RoadData& r : level.roads)
    for (const Vec2& p : r.points) b.Add(p.x, p.y);
  // A single straight road can have no extent on one axis; the floor of 1 keeps the division below
  // finite.
  const float spanX = std::max(b.x1 - b.x0, 1.0f), spanZ = std::max(b.z1 - b.z0, 1.0f);
  // The tighter axis sets the scale for both, so shapes keep their proportions. Roads spanning 400
  // by 100 in a place of 240 by 120 give min(0.6, 1.2) * 0.76 = 0.456, a layout about 182 by 46.
  const float k = std::min(place.size.x / spanX, place.size.y / spanZ) * (1 - 2 * kMargin);
  const float cx = (b.x0 + b.x1) * 0.5f, cz = (b.z0 + b.z1) * 0.5f;
  // World x to the right, world z up the picture.
  auto at = [&](float x, float z) { return Vec2{(x - cx) * k, -(z - cz) * k}; };

  // A road is a line through its points: one rounded strip a stretch, so bends read
  // as bends at this size.
  int n = 0;
  for (const RoadData& r : level.roads) {
    // At least 3 units wide, however small the scale makes the road.
    const float width = std::max(3.0f, r.width * k);
    for (size_t i = 1; i < r.points.size(); ++i) {
      const Vec2 a = r.points[i - 1], c = r.points[i];
      const float dx = c.x - a.x, dz = c.y - a.y;
      const float length = std::sqrt(dx * dx + dz * dz);
      // The extra width lengthens the strip by half a width past both points, so neighbouring
      // strips overlap at a bend instead of leaving a gap.
      GameObject* road = Panel(map, "Road " + std::to_string(++n),
                               {{0.5f, 0.5f}, {width, length * k + width}, at((a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f)});
      road->AddComponent<Image>(std::string(style::kRound))->setColor({0.28f, 0.3f, 0.36f, 1});
      // The strip's long side is upright before turning, so the angle is measured from world z: a
      // stretch along +z gives 0 degrees, one along +x gives -90.
      road->transform().setLocalEulerAngles({0, 0, std::atan2(-dx, dz) * kRad2Deg});
    }
  }
  n = 0;
  for (const TaskData& t : level.tasks)
    Icon(map, "Goal " + std::to_string(++n), "flag", {{0.5f, 0.5f}, {18, 18}, at(t.position.x, t.position.z) + Vec2{3, -7}},
         style::kPrimary);
  if (level.handOver)
    Icon(map, "Hand Over", "walk", {{0.5f, 0.5f}, {18, 18}, at(level.handOver->characterPoint.position.x,
                                                              level.handOver->characterPoint.position.z)},
         style::kWarn);
  Panel(map, "Start", {{0.5f, 0.5f}, {10, 10}, at(level.startPosition.x, level.startPosition.z)})
      ->AddComponent<Image>(std::string(style::kCircle))
      ->setColor(style::kText);
  PicturesOnly(map);
  return map;
}

}  // namespace kl::content
