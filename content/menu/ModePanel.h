#pragma once
// The mode screen of the menu: "Snow", "Night" and "Nature", each a button under a
// picture of its world, the stored mode's button framed; a "World" button on the main
// menu opens it.
#include "platform/engine/GameObject.h"

namespace kl::content {

// Adds the opening button to `mainMenu` and the screen (inactive) to `canvas`; the
// ModeSelection lives on `canvas`, so it starts with the menu even while the screen is shut.
GameObject* BuildModePanel(GameObject* mainMenu, GameObject* canvas);

}  // namespace kl::content
