/*
 * Lays the minimap out anew each frame from pooled interface objects. LateUpdate refreshes the
 * cached road list, projects each road through the map, clips it to the view circle and places a
 * bar for it, then places one piece per drawn mark and turns the player arrow. Both passes take
 * pieces from the front of their own pool and then hide the rest, so a piece has no fixed road or
 * mark and must be set up again on each use.
 */
#include "platform/minimap/MinimapView.h"

#include <algorithm>
#include <cmath>

#include "platform/minimap/MapRoads.h"
#include "platform/minimap/MinimapIcon.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Style.h"

namespace kl {
namespace {

namespace style = ui::style;

constexpr Color kRoadColor{0.55f, 0.6f, 0.7f, 0.95f};

// Grows the pool up to the index and wakes that piece. Sprite and colour apply only on creation,
// so a caller whose pieces vary must set them again afterwards.
GameObject* Pooled(GameObject* parent, std::vector<Ref<GameObject>>& pool, size_t index, const std::string& name,
                   std::string_view sprite, Color color) {
  while (pool.size() <= index) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>()->Pin({0.5f, 0.5f}, {10, 10}, {});
    auto* image = o->AddComponent<Image>(std::string(sprite));
    image->setColor(color);
    image->setRaycastTarget(false);
    pool.emplace_back(o);
  }
  GameObject* o = pool[index].get();
  if (!o->activeSelf()) o->SetActive(true);
  return o;
}

void Hide(std::vector<Ref<GameObject>>& pool, size_t from) {
  for (size_t i = from; i < pool.size(); ++i)
    if (GameObject* o = pool[i].get(); o && o->activeSelf()) o->SetActive(false);
}

}  // namespace

void MinimapView::LateUpdate() {
  Minimap* map = Minimap::Instance();
  GameObject* roadsParent = roadLayer.get();
  GameObject* marksParent = markLayer.get();
  if (!map || !roadsParent || !marksParent) return;
  // Interface pixels per map pixel: 200 * 0.5 / 110 is about 0.91 with the defaults. Clipping and
  // rim tests stay in map pixels; this scale enters only when rects are written, so viewRadius
  // must not be zero.
  const float k = mapSize * 0.5f / map->viewRadius;
  CollectRoads();

  size_t used = 0;
  for (const Road& road : roads_) {
    Vec2 a = map->ToMap(road.from), b = map->ToMap(road.to);
    if (!Clip(a, b, map->viewRadius)) continue;
    GameObject* o = Pooled(roadsParent, roadPool_, used++, "Road", style::kRound, kRoadColor);
    const Vec2 mid = (a + b) * 0.5f, d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    auto* rect = o->GetComponent<RectTransform>();
    rect->anchoredPosition = {mid.x * k, -mid.y * k};
    // The bar's height runs along the road and gains one road width, half at each end, so that
    // consecutive segments overlap at bends. The minimum of 3 keeps narrow roads visible when
    // zoomed out.
    rect->sizeDelta = {std::max(3.0f, road.width / map->zoom * k), length * k + road.width / map->zoom * k};
    // An unturned bar points up the map; a road running right, d = (1, 0), gives -90 degrees, a
    // clockwise turn.
    o->transform().setLocalEulerAngles({0, 0, std::atan2(-d.x, d.y) * kRad2Deg});
  }
  Hide(roadPool_, used);

  map->Marks(marks_);
  used = 0;
  for (const MinimapMark& mark : marks_) {
    const bool goal = mark.icon != MinimapIcon::kTraffic;
    if (!goal && !mark.inView) continue;
    Vec2 at = mark.offset;
    const float r = std::sqrt(at.x * at.x + at.y * at.y);
    const float rim = map->viewRadius * 0.9f;
    // Scaling the offset keeps its direction: with radius 110 the rim is 99, so a goal at (0, 198)
    // lands at (0, 99).
    if (r > rim) at = at * (rim / r);
    const std::string icon = mark.icon == MinimapIcon::kObjective  ? "flag"
                             : mark.icon == MinimapIcon::kHandOver ? "walk"
                                                                   : "circle";
    // Traffic is told from the green ground by brightness and shape, not by red against
    // green alone: a red diamond inside a light edge; the goals are glyphs (a flag, a walker).
    const Color color = mark.icon == MinimapIcon::kTraffic    ? style::kText
                        : mark.icon == MinimapIcon::kHandOver ? style::kWarn
                                                              : style::kPrimary;
    GameObject* o = Pooled(marksParent, markPool_, used++, "Mark", "", color);
    o->setName("Mark " + std::string(mark.icon));
    auto* image = o->GetComponent<Image>();
    image->setSprite(goal ? std::string(style::kIconPrefix) + icon : std::string());  // a plain square, turned
    image->setColor(color);
    o->transform().setLocalEulerAngles({0, 0, goal ? 0.0f : 45.0f});
    // The core is made when a piece first shows traffic, then only switched on or off as the piece
    // changes between traffic and goal.
    GameObject* core = o->Find("Core");
    if (!goal && !core) {
      core = GameObject::Create("Core", o);
      auto* coreRect = core->AddComponent<RectTransform>();
      coreRect->anchorMin = {0, 0};
      coreRect->anchorMax = {1, 1};
      coreRect->sizeDelta = {-5, -5};  // the red core inside the light edge
      auto* coreImage = core->AddComponent<Image>(std::string());
      coreImage->setColor(style::kBad);
      coreImage->setRaycastTarget(false);
    }
    if (core) core->SetActive(!goal);
    auto* rect = o->GetComponent<RectTransform>();
    rect->anchoredPosition = {at.x * k, -at.y * k};
    rect->sizeDelta = goal ? Vec2{26, 26} : Vec2{13, 13};
  }
  Hide(markPool_, used);

  if (GameObject* arrow = player.get()) {
    const float up = map->rotateWithTarget ? 0 : map->targetHeading();
    arrow->transform().setLocalEulerAngles({0, 0, -up});
  }
}

// Compares only the level object's identity, so roads added to the same level after the first
// gathering are not picked up.
void MinimapView::CollectRoads() {
  GameObject* shown = level ? level() : nullptr;
  if (shown == roadsOf_.get()) return;
  roadsOf_ = shown;
  roads_.clear();
  if (!shown) return;
  // A MapRoads component wins even when it has no segments; tagged children are then not looked
  // at.
  if (auto* map = shown->GetComponent<MapRoads>()) {
    for (const MapRoads::Segment& s : map->segments) roads_.push_back({s.from, s.to, s.width});
    return;
  }
  for (size_t i = 0; i < shown->childCount(); ++i) {
    GameObject* o = shown->GetChild(i);
    if (!o->CompareTag("Road")) continue;
    auto* box = o->GetComponent<BoxCollider>();
    if (!box) continue;
    // The box's z size is the road's length along its forward axis and x its width: a length of 40
    // reaches 20 either way from the centre.
    const Vec3 half = o->transform().forward() * (box->size().z * 0.5f);
    const Vec3 c = o->transform().position();
    roads_.push_back({c - half, c + half, box->size().x});
  }
}

// Solves |a + t*d| = r for t, where 0 is a and 1 is b. From (-200, 0) to (200, 0) with r = 110, t
// runs from 0.225 to 0.775, giving ends at x = -110 and 110. The ends are left untouched when it
// returns false.
bool MinimapView::Clip(Vec2& a, Vec2& b, float r) {
  const Vec2 d = b - a;
  const float qa = d.x * d.x + d.y * d.y;
  const float qb = 2 * (a.x * d.x + a.y * d.y);
  const float qc = a.x * a.x + a.y * a.y - r * r;
  // A segment of no length would divide by zero below; it is kept if its point is within the
  // circle.
  if (qa <= 0) return qc <= 0;
  const float disc = qb * qb - 4 * qa * qc;
  if (disc <= 0) return false;
  const float s = std::sqrt(disc);
  // Limiting t to 0..1 keeps an end that already lies inside; if the line crosses the circle only
  // beyond the segment, t0 reaches t1 and nothing is drawn.
  const float t0 = std::max(0.0f, (-qb - s) / (2 * qa)), t1 = std::min(1.0f, (-qb + s) / (2 * qa));
  if (t0 >= t1) return false;
  const Vec2 a0 = a;
  a = a0 + d * t0;
  b = a0 + d * t1;
  return true;
}

}  // namespace kl
