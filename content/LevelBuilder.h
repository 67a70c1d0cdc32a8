#pragma once
// Levels built from their data files: the level's root with its GameLevel, start
// point, roads, objectives, hazards, pickups, barriers, slow-motion zones and the
// fire-fighting hand-overs, inactive until the level manager picks it.
#include <vector>

#include "content/LevelData.h"
#include "platform/engine/GameObject.h"

namespace kl {
class GameManager;
}

namespace kl::content {

// The shipped levels, parsed once; a file that fails validation is logged and gives
// an empty level so the numbering stays aligned with the files.
const std::vector<LevelData>& ShippedLevels();

// Points along the right-hand lane of the level's first road, start to end: the way a
// player drives to the goal.
std::vector<Vec2> LevelRoute(const LevelData& data);

// Builds the level under `parent`.
GameObject* BuildLevel(GameObject* parent, int number, const LevelData& data, GameManager* manager);

// What a drivable vehicle does in a level: each collision costs 1 health, the ground
// and fatal volumes fail the level. The vehicle builder gives them to every vehicle.
void AddLevelReactions(GameObject* vehicle, GameManager* manager);

}  // namespace kl::content
