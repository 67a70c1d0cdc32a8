#include "game/level/GameLevel.h"

#include "game/frontend/Dialogue.h"
#include "game/level/GameManager.h"
#include "platform/engine/ObjectSwitch.h"
#include "game/level/ProgressBar.h"

namespace kl {

void GameLevel::Awake() { Expose<GameLevel>({{"EndLevel", &GameLevel::EndLevel}}); }

void GameLevel::Update() {
  ProgressBar* bar = progressbar.get();
  if (!bar || !(bar->barValue > 99)) return;
  // Repeats on each frame the bar stays above 99; every call opens the same panel.
  SetObjectActive(fire, false);
  SetObjectActive(waterPlayerController, false);
  SetObjectActive(levelCompleteTrigger, false);
  SetObjectActive(chaseCam, false);
  SetObjectActive(cam, true);
  // From here the manager's countdown and damage must not fail a won level.
  if (GameManager* manager = gamemanager.get()) manager->EndThroughProgressBar();
  Invoke("EndLevel", kEndLevelDelay);
}

void GameLevel::EndLevel() {
  GameManager* manager = gamemanager.get();
  if (!manager) return;
  SetObjectActive(manager->MiniMap, false);
  GameObject* panel = manager->LevelCompleteDialogue.get();
  if (Dialogue* dialogue = panel ? panel->GetComponent<Dialogue>() : nullptr) dialogue->ShowDialogue();
}

}  // namespace kl
