#pragma once
// The panels of the menu scene, built by separate builders and linked once all exist.
#include "platform/engine/GameObject.h"

namespace kl {
class GameEconomy;
}

namespace kl::content {

struct MenuPanels {
  GameObject* canvas = nullptr;          // the menu scene's canvas
  GameObject* mainMenu = nullptr;        // the main menu
  GameObject* garage = nullptr;          // vehicle selection, unlock and upgrade
  GameObject* levelSelection = nullptr;  // level selection (the design the menu uses)
  GameEconomy* economy = nullptr;        // the garage's balances, when it has been built
};

// Each creates its panel inactive under panels.canvas and sets its own field.
GameObject* BuildGaragePanel(MenuPanels& panels);
GameObject* BuildLevelSelectionPanel(MenuPanels& panels);
// Wires the references between the panels; called after every panel is built.
void LinkMenuPanels(MenuPanels& panels);

}  // namespace kl::content
