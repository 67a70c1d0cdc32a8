#include "platform/minimap/Minimap.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kl {
namespace {
Ref<Minimap> g_instance;
}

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
  if (g_instance.get() == this) g_instance = nullptr;
}

std::vector<MinimapItem*> Minimap::items() const {
  std::vector<MinimapItem*> out;
  for (const auto& ref : items_)
    if (MinimapItem* item = ref.get()) out.push_back(item);
  return out;
}

void MinimapItem::OnEnable() {
  if (removed_) return;
  if (Minimap* map = Minimap::Instance()) {
    Ref<MinimapItem> self(this);
    if (std::find(map->items_.begin(), map->items_.end(), self) == map->items_.end())
      map->items_.push_back(self);
  }
}

void MinimapItem::OnDisable() {
  if (Minimap* map = Minimap::Instance()) std::erase(map->items_, Ref<MinimapItem>(this));
}

void MinimapItem::RemoveItem() {
  removed_ = true;
  OnDisable();
}

}  // namespace kl
