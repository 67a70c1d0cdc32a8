#pragma once
// The level's on-screen driving controls for each control scheme.
#include "platform/engine/GameObject.h"

namespace kl {
class GameManager;
}

namespace kl::content {

// Builds the control groups under `controls` (the manager's vehicleControls object).
void BuildControlSchemes(GameObject* controls, GameManager* manager);

}  // namespace kl::content
