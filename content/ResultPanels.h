#pragma once
// The level's result panels, inactive until the level ends.
#include "platform/engine/GameObject.h"

namespace kl {
class GameManager;
class GameEconomy;
}

namespace kl::content {

GameObject* BuildLevelCompletePanel(GameObject* canvas, GameManager* manager, GameEconomy* economy);
GameObject* BuildLevelFailPanel(GameObject* canvas, GameManager* manager, GameEconomy* economy);

}  // namespace kl::content
