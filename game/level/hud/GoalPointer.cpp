/*
 * Asks the map for its target and the next goal on each frame, then shows the direction and the
 * level distance from one to the other.
 */
#include "game/level/hud/GoalPointer.h"

#include <cmath>
#include <string>

#include "game/level/NextGoal.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapIcon.h"

namespace kl {

void GoalPointer::LateUpdate() {
  Minimap* map = Minimap::Instance();
  GameObject* target = map ? map->target() : nullptr;
  GameObject* goal = target ? NextGoal(*map) : nullptr;
  if (GameObject* r = root.get(); r && r->activeSelf() != (goal != nullptr)) r->SetActive(goal != nullptr);
  if (!goal) return;
  const Vec3 d = goal->transform().position() - target->transform().position();
  // atan2(x, z) measures from +Z toward +X: a goal straight along +X with the heading at 0 gives
  // 90, so the arrow gets -90 about z.
  const float bearing = std::atan2(d.x, d.z) * kRad2Deg - map->targetHeading();
  if (GameObject* a = arrow.get()) a->transform().setLocalEulerAngles({0, 0, -bearing});
  if (Text* t = distance.get())
    t->setText(std::to_string(static_cast<int>(std::lround(std::sqrt(d.x * d.x + d.z * d.z)))) + " m");
}


}  // namespace kl
