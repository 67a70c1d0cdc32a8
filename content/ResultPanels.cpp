#include "content/ResultPanels.h"

#include "content/Ui.h"
#include "game/frontend/Dialogue.h"

namespace kl::content {
namespace {

Dialogue* ResultPanel(GameObject* canvas, const std::string& name, const std::string& title) {
  GameObject* panel = Panel(canvas, name);
  Label(panel, "Title", title, {{0.5f, 0.3f}, {600, 80}, {}});
  auto* dialogue = panel->AddComponent<Dialogue>();
  panel->SetActive(false);
  return dialogue;
}

}  // namespace

GameObject* BuildLevelCompletePanel(GameObject* canvas, GameManager*, GameEconomy*) {
  return ResultPanel(canvas, "Level Complete", "Level Complete")->gameObject();
}

GameObject* BuildLevelFailPanel(GameObject* canvas, GameManager*, GameEconomy*) {
  return ResultPanel(canvas, "Level Failed", "Level Failed")->gameObject();
}

}  // namespace kl::content
