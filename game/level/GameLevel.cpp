#include "game/level/GameLevel.h"

#include "game/frontend/Dialogue.h"
#include "game/level/GameManager.h"
#include "platform/engine/ObjectSwitch.h"
#include "game/level/ProgressBar.h"
#include "platform/vehicle/SceneCamera.h"

namespace kl {

void GameLevel::Awake() { Expose<GameLevel>({{"EndLevel", &GameLevel::EndLevel}}); }

void GameLevel::Update() {
  ProgressBar* bar = progressbar.get();
  if (!bar || !(bar->barValue > 99)) return;
  // Repeats on each frame the bar stays above 99; every call opens the same panel.
  SetObjectActive(fire, false);
  SetObjectActive(waterPlayerController, false);
  SetObjectActive(levelCompleteTrigger, false);
  ShowEnding();
  // From here the manager's countdown and damage must not fail a won level.
  if (GameManager* manager = gamemanager.get()) manager->EndThroughProgressBar();
  Invoke("EndLevel", kEndLevelDelay);
}

void GameLevel::ShowEnding() {
  GameObject* c = cam.get();
  if (!c) return;
  if (c->activeSelf()) return;
  if (GameObject* focus = endingFocus.get()) {
    Vec3 at = focus->transform().position();
    Vec3 away = Vec3{-1, 0, -1};
    if (SceneCamera* drawn = SceneCamera::Drawn()) away = drawn->transform().position() - at;
    away.y = 0;
    // Drawn from right above (or from nowhere): any side will do.
    away = Length(away) > 0.5f ? Normalize(away) : Normalize(Vec3{-1, 0, -1});
    c->transform().setPosition(at + away * endingDistance + Vec3{0, endingHeight, 0});
    c->transform().LookAt(at);
  }
  SetObjectActive(chaseCam, false);
  c->SetActive(true);
}

void GameLevel::EndLevel() {
  GameManager* manager = gamemanager.get();
  if (!manager) return;
  SetObjectActive(manager->MiniMap, false);
  GameObject* panel = manager->LevelCompleteDialogue.get();
  if (Dialogue* dialogue = panel ? panel->GetComponent<Dialogue>() : nullptr) dialogue->ShowDialogue();
}

}  // namespace kl
