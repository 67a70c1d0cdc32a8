/*
 * Forwards each panel's construction to its own builder, then connects the finished screens to one
 * another. The builders fill the fields of one shared MenuPanels and the linking step reads them,
 * so it has to run last.
 */
#include "content/garage/MenuPanels.h"

#include "content/garage/GaragePanel.h"
#include "content/garage/LevelSelectionPanels.h"
#include "game/progress/levels/LevelSelection.h"
#include "game/progress/levels/LevelSelectionPageType.h"
#include "game/progress/levels/PageScript.h"
#include "game/progress/garage/VehicleSelection.h"

namespace kl::content {

GameObject* BuildGaragePanel(MenuPanels& panels) { return BuildGarage(panels); }

GameObject* BuildLevelSelectionPanel(MenuPanels& panels) { return BuildLevelScreens(panels); }

void LinkMenuPanels(MenuPanels& panels) {
  // Pointers are copied as they stand now: a screen that was not built is skipped, but a missing
  // target is copied as null.
  if (VehicleSelection* garage = panels.vehicleSelection) {
    garage->mainMenu = panels.mainMenu;
    garage->levelSelection = panels.levelSelection;
  }
  if (LevelSelection* levels = panels.levelSelectionScreen) {
    levels->mainMenu = panels.mainMenu;
    levels->vehicleSelection = panels.garage;
  }
  if (LevelSelectionPageType* pages = panels.levelPagesScreen) pages->vehicleSelection = panels.garage;
  if (PageScript* pager = panels.levelPager) pager->LevelSelectionScript = panels.levelSelectionScreen;
}

}  // namespace kl::content
