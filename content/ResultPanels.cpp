#include "content/ResultPanels.h"

#include "content/Ui.h"
#include "game/frontend/Dialogue.h"
#include "game/level/GameManager.h"

namespace kl::content {
namespace {

GameObject* ResultPanel(GameObject* canvas, const std::string& name, const std::string& title) {
  GameObject* panel = Panel(canvas, name);
  Label(panel, "Title", title, {{0.5f, 0.3f}, {600, 80}, {}});
  panel->AddComponent<Dialogue>();
  panel->SetActive(false);
  return panel;
}

}  // namespace

GameObject* BuildLevelCompletePanel(GameObject* canvas, GameManager* manager, GameEconomy*) {
  GameObject* panel = ResultPanel(canvas, "Level Complete", "Level Complete");
  MakeButton(panel, "Next", "Next", [manager] { manager->Next(); }, {{0.5f, 0.55f}, {260, 64}, {}});
  MakeButton(panel, "Restart", "Restart", [manager] { manager->Restart(); }, {{0.5f, 0.67f}, {260, 64}, {}});
  MakeButton(panel, "Home", "Home", [manager] { manager->Home(); }, {{0.5f, 0.79f}, {260, 64}, {}});
  return panel;
}

GameObject* BuildLevelFailPanel(GameObject* canvas, GameManager* manager, GameEconomy*) {
  GameObject* panel = ResultPanel(canvas, "Level Failed", "Level Failed");
  MakeButton(panel, "Restart", "Restart", [manager] { manager->Restart(); }, {{0.5f, 0.55f}, {260, 64}, {}});
  MakeButton(panel, "Home", "Home", [manager] { manager->Home(); }, {{0.5f, 0.67f}, {260, 64}, {}});
  return panel;
}

}  // namespace kl::content
