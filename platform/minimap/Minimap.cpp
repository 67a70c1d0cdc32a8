/*
 * Places item icons around a followed target, turning world positions and headings into map pixels
 * and map angles. Items add and remove themselves through Register and Unregister; a caller then
 * reads the result with Marks, which takes the offset from ToMap and the map's turn from
 * targetHeading. An item reference can come back null, and such entries are skipped when marks are
 * built.
 */
#include "platform/minimap/Minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kl {
namespace {
Ref<Minimap> g_instance;

// Measured from +Z towards +X because x goes first: forward (1, 0, 0) gives 90. Height is ignored.
float Yaw(const Transform& t) {
  Vec3 f = t.forward();
  return std::atan2(f.x, f.z) * kRad2Deg;
}
}  // namespace

Minimap* Minimap::Instance() {
  if (Minimap* m = g_instance.get()) return m;
  // A map woken later than its users is still found.
  Minimap* found = FindObjectOfType<Minimap>(true);
  g_instance = found;
  return found;
}

void Minimap::Awake() {
  if (g_instance && g_instance.get() != this) LogWarning("A second minimap replaces the first");
  g_instance = this;
}

void Minimap::OnDestroy() {
  // A map that was already replaced must not clear its successor.
  if (g_instance.get() == this) g_instance = nullptr;
}

std::vector<MinimapItem*> Minimap::items() const {
  std::vector<MinimapItem*> out;
  for (const auto& ref : items_)
    if (MinimapItem* item = ref.get()) out.push_back(item);
  return out;
}

void Minimap::Register(MinimapItem* item) {
  Ref<MinimapItem> ref(item);
  if (std::find(items_.begin(), items_.end(), ref) == items_.end()) items_.push_back(ref);
  item->map_ = this;
}

void Minimap::Unregister(MinimapItem* item) {
  std::erase(items_, Ref<MinimapItem>(item));
  item->map_ = nullptr;
}

float Minimap::targetHeading() const {
  GameObject* t = target_.get();
  return t ? Yaw(t->transform()) : 0;
}

Vec2 Minimap::ToMap(Vec3 world) const {
  GameObject* t = target_.get();
  // Written as a negation so that a NaN zoom is refused along with zero.
  if (!t || !(zoom > 0)) return {};
  Vec3 d = world - t->transform().position();
  if (!rotateWithTarget) return Vec2{d.x, d.z} * (1 / zoom);
  // The target's own axes, flattened, so a tilted vehicle does not skew the map.
  float yaw = targetHeading() * kDeg2Rad;
  // At yaw 90 this is (1, 0, 0), so a point due +X lands straight up the map.
  Vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
  Vec3 right{std::cos(yaw), 0, -std::sin(yaw)};
  return Vec2{Dot(d, right), Dot(d, forward)} * (1 / zoom);
}

bool Minimap::Marks(std::vector<MinimapMark>& out) const {
  out.clear();
  if (!target_) return false;
  float up = rotateWithTarget ? targetHeading() : 0;
  for (const auto& ref : items_) {
    MinimapItem* item = ref.get();
    if (!item) continue;
    const Transform& t = item->transform();
    MinimapMark mark;
    mark.item = item;
    mark.icon = item->icon;
    mark.offset = ToMap(t.position());
    // Wrapped to -180..180: an item at 350 with up at 10 gives 340, then -20.
    mark.heading = std::remainder(Yaw(t) - up, 360.0f);
    mark.inView = mark.offset.x * mark.offset.x + mark.offset.y * mark.offset.y <= viewRadius * viewRadius;
    out.push_back(mark);
  }
  return true;
}

}  // namespace kl
