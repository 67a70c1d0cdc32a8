#pragma once
// The level's interface: the HUD (health bar, coins, tasks, timer, speedometer, the
// minimap and the pointer to the next goal), the instruction box, the driving and
// walking controls, the pause panel, the loading cover and the result panels, all on
// the gameplay scene's "Canvas".
#include "platform/engine/GameObject.h"

namespace kl {
class GameEconomy;
class GameManager;
}  // namespace kl

namespace kl::content {

// Builds "Canvas" and wires the manager's interface references.
GameObject* BuildHud(GameManager* manager, GameEconomy* economy);

}  // namespace kl::content
