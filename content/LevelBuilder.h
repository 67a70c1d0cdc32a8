#pragma once
// Levels built from their data files: the level's root with its GameLevel, start
// point, roads and tasks, inactive until the level manager picks it.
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

GameObject* BuildLevel(GameObject* parent, int number, const LevelData& data, GameManager* manager);

}  // namespace kl::content
