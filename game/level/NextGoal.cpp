/*
 * Walks the map's items in list order and returns the first open goal, so the order of items()
 * decides which comes next; null when none is left.
 */
#include "game/level/NextGoal.h"

#include "game/level/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapIcon.h"

namespace kl {

GameObject* NextGoal(const Minimap& map) {
  for (MinimapItem* item : map.items()) {
    if (item->icon == MinimapIcon::kTraffic) continue;
    GameObject* o = item->gameObject();
    if (!o->activeInHierarchy()) continue;
    if (const Task* task = o->GetComponent<Task>(); task && task->isComplete) continue;
    return o;
  }
  return nullptr;
}

}  // namespace kl
