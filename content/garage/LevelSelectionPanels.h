#pragma once
#include "content/garage/MenuPanels.h"

namespace kl::content {

// Both level selection designs, inactive under panels.canvas, sharing one loading
// cover: "Level Selection" (one level per page of a PageController, the one the
// garage opens) and "Level Pages" (ten buttons a page, flipped by a PageScript),
// reachable from the first. Sets levelSelection, levelPages, loading and the screens.
GameObject* BuildLevelScreens(MenuPanels& panels);

}  // namespace kl::content
