/*
 * Makes the garage and level selection panels as titled, switched-off panels and records them in
 * the struct the menu builder shares, so the canvas must be set there before either is called.
 */
#include "content/MenuPanels.h"

#include "content/Ui.h"

namespace kl::content {

GameObject* BuildGaragePanel(MenuPanels& panels) {
  GameObject* panel = Panel(panels.canvas, "Vehicle Selection");
  Label(panel, "Title", "Garage", {{0.5f, 0.1f}, {400, 70}, {}});
  panel->SetActive(false);
  panels.garage = panel;
  return panel;
}

GameObject* BuildLevelSelectionPanel(MenuPanels& panels) {
  GameObject* panel = Panel(panels.canvas, "Level Selection");
  Label(panel, "Title", "Levels", {{0.5f, 0.1f}, {400, 70}, {}});
  panel->SetActive(false);
  panels.levelSelection = panel;
  return panel;
}

void LinkMenuPanels(MenuPanels&) {}

}  // namespace kl::content
