#pragma once
// The panels of the menu scene, built by separate builders and linked once all exist.
#include "platform/engine/GameObject.h"

namespace kl {
class GameEconomy;
class LevelSelection;
class LevelSelectionPageType;
class PageScript;
class VehicleSelection;
}  // namespace kl

namespace kl::content {

struct MenuPanels {
  GameObject* canvas = nullptr;          // the menu scene's canvas
  GameObject* mainMenu = nullptr;        // the main menu
  GameObject* garage = nullptr;          // vehicle selection, unlock and upgrade
  GameObject* levelSelection = nullptr;  // level selection (the design the menu uses)
  GameEconomy* economy = nullptr;        // the garage's balances, when it has been built
  GameEconomy* menuEconomy = nullptr;    // the main menu's balances, set before the garage is built
  GameObject* levelPages = nullptr;      // the other level selection design, reached from the first
  GameObject* loading = nullptr;         // the cover shown while "Game Play" loads
  VehicleSelection* vehicleSelection = nullptr;
  LevelSelection* levelSelectionScreen = nullptr;
  LevelSelectionPageType* levelPagesScreen = nullptr;
  PageScript* levelPager = nullptr;
};

// Each creates its panel inactive under panels.canvas and sets its own field.
GameObject* BuildGaragePanel(MenuPanels& panels);
GameObject* BuildLevelSelectionPanel(MenuPanels& panels);
// Wires the references between the panels; called after every panel is built.
void LinkMenuPanels(MenuPanels& panels);

}  // namespace kl::content
