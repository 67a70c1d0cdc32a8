#pragma once
// The level's result panels, inactive until the level ends: level complete (figures,
// stars, next/restart/home) and level failed (figures, restart/home). Each also opens
// the summary screen, which shows the last outcome as the store keeps it.
#include "platform/engine/GameObject.h"

namespace kl {
class GameManager;
class GameEconomy;
}

namespace kl::content {

GameObject* BuildLevelCompletePanel(GameObject* canvas, GameManager* manager, GameEconomy* economy);
GameObject* BuildLevelFailPanel(GameObject* canvas, GameManager* manager, GameEconomy* economy);

}  // namespace kl::content
