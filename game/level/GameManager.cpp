/*
 * Runs a level through a few flags. Awake picks the level and vehicle from the preferences and
 * loads the level's figures; Update then counts the time and turns LevelComplete, GameOver or a
 * spent clock into an ending with its panel. Calls such as TaskDone and FailWith raise those
 * flags, so the ending itself waits for the next Update that runs. UpdatePause latches once an
 * ending is through and nothing here clears it; Restart and Next load the game scene again
 * instead.
 */
#include "game/level/GameManager.h"

#include <algorithm>
#include <string>

#include "game/ads/LudraAds.h"
#include "game/frontend/Dialogue.h"
#include "game/level/FailCause.h"
#include "game/level/PoliceCar.h"
#include "game/keys/PrefKeys.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectSwitch.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/traffic/SmoothFollow.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace kl {
namespace {

constexpr int kCompletionBonus = 100;
constexpr int kLastUnlockingLevel = 20;  // completing this level or a later one unlocks nothing
constexpr int kLastLevelNextUnlocks = 9;  // Next unlocks only when leaving levels 1..9
constexpr std::string_view kGamePlayScene = "Game Play";
constexpr std::string_view kMenuScene = "Selection";

void Show(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->setText(text);
}

// However the level ends, it is seen from the level's own ending camera.
void ShowEnding(const Ref<GameObject>& level) {
  if (GameLevel* g = level ? level->GetComponent<GameLevel>() : nullptr) g->ShowEnding();
}

// Takes a 1-based number: 1 gives list[0], while 0, a negative number or one past the end gives
// null.
GameObject* Entry(const std::vector<Ref<GameObject>>& list, int number) {
  if (number < 1 || static_cast<size_t>(number) > list.size()) return nullptr;
  return list[static_cast<size_t>(number) - 1].get();
}

}  // namespace

int ClampStoredNumber(std::string_view key, size_t count) {
  int stored = PlayerPrefs::GetInt(key);
  // Has to come before the clamp, whose behaviour is undefined for the bounds 1..0. The stored
  // value stays as it is.
  if (count == 0) {
    LogError("No entries to choose '" + std::string(key) + "' from");
    return 0;
  }
  // With 10 entries, a missing key reads 0 and becomes 1, and a stored 12 becomes 10.
  int fixed = std::clamp(stored, 1, static_cast<int>(count));
  if (fixed != stored) {
    LogWarning("Stored " + std::string(key) + " " + std::to_string(stored) + " is outside 1.." +
               std::to_string(count) + "; using " + std::to_string(fixed));
    PlayerPrefs::SetInt(key, fixed);
  }
  return fixed;
}

void GameManager::Awake() {
  // Overwrites the stored choice itself, so it stays at level 1 and vehicle 1 after the test run.
  if (testing) {
    PlayerPrefs::SetInt(keys::Level, 1);
    PlayerPrefs::SetInt(keys::Vehicle, 1);
  }
  // Both numbers are corrected in the store first, because the lookups below read the preferences
  // again rather than these members.
  levelNo = ClampStoredNumber(keys::Level, Levels.size());
  vehicleNo = ClampStoredNumber(keys::Vehicle, Vehicles.size());
  Analytics::CustomEvent("Level " + std::to_string(levelNo) + " start with car " +
                         std::to_string(vehicleNo));

  vehicle = Entry(Vehicles, PlayerPrefs::GetInt(keys::Vehicle));
  if (GameObject* v = vehicle.get()) v->SetActive(true);
  if (GameObject* spawner = tafficSpawner.get())
    if (auto* follow = spawner->GetComponent<SmoothFollow>()) follow->setTarget(vehicle.get());
  if (Minimap* map = Minimap::Instance()) map->setTarget(vehicle.get());

  level = Entry(Levels, PlayerPrefs::GetInt(keys::Level));
  if (GameObject* l = level.get()) l->SetActive(true);
  if (GameObject* v = vehicle.get()) vehiclePhysics = v->GetComponent<VehicleController>();
  // Comes last because it moves the chosen vehicle to the level's start point, so `vehicle` must
  // be set by now.
  if (GameObject* l = level.get()) setGameLevelValues(l);
}

void GameManager::setGameLevelValues(GameObject* Obj) {
  auto* g = Obj ? Obj->GetComponent<GameLevel>() : nullptr;
  if (!g) {
    LogError("Level object has no GameLevel");
    return;
  }
  totalTime = g->levelTotalTime;
  // totalTime runs down from here, while levelClearTime keeps the full limit.
  levelClearTime = g->levelTotalTime;
  if (GameObject* v = vehicle.get(); v && g->StartPoint) {
    v->transform().setPosition(g->StartPoint->transform().position());
    v->transform().setRotation(g->StartPoint->transform().rotation());
  }
  health = g->playerHealth;
  totalTasks = static_cast<int>(g->tasks.size());
  Show(currentHealthText, std::to_string(health));
  Show(totalHealthText, std::to_string(health));
  Show(totalTasksText, std::to_string(totalTasks));
  Show(completedTasksText, std::to_string(completedTasks));
}

void GameManager::Start() {
  SetObjectActive(MiniMap, true);
  SetObjectActive(playerController, false);
  SetObjectActive(WaterPlayerController, false);
  SetObjectActive(vehicleControls, true);
}

void GameManager::TimeCounter() {
  if (gamePause) return;
  if (!clockHeld_) totalTime -= Time::deltaTime();
  // With 135.9 seconds left, s is 135 and the label reads 2:15.
  int s = static_cast<int>(totalTime);  // truncates toward zero
  Show(TimeText, std::to_string(s / 60) + ":" + std::to_string(s % 60));
}

void GameManager::Update() {
  if (UpdatePause) return;
  TimeCounter();
  // Three separate tests in this order; any of them may fire in the same frame.
  if (LevelComplete) {
    SetChaseCameraEnabled(false);
    ShowEnding(level);
    if (GameEconomy* economy = gameEconomy.get()) {
      economy->TempEarning += kCompletionBonus;
      economy->UpdateUI();
    }
    int stored = PlayerPrefs::GetInt(keys::Level);
    int unlocked = PlayerPrefs::GetInt(keys::UnlockedLevels);
    // Only the newest level unlocks another: finishing level 4 with 4 unlocked gives 5, while
    // replaying level 2 changes nothing.
    if (stored < kLastUnlockingLevel && stored >= unlocked)
      PlayerPrefs::SetInt(keys::UnlockedLevels, unlocked + 1);
    OpenPanel(LevelCompleteDialogue);
    SetObjectActive(MiniMap, false);
    Analytics::CustomEvent("Level " + std::to_string(levelNo) + " Complete");
    if (GameObject* v = vehicle.get())
      if (auto* body = v->GetComponent<Rigidbody>()) body->setKinematic(true);
    // LevelComplete stays true, so without this latch the bonus would be paid and the panel opened
    // again on every frame.
    UpdatePause = true;
  }
  if (totalTime <= 0) FailPath(" Time Up");
  if (GameOver) FailPath(" Failed");
}

// The shared ending for a spent clock and for GameOver; the suffix only tells the two apart in
// analytics. It pays and unlocks nothing.
void GameManager::FailPath(const char* suffix) {
  SetChaseCameraEnabled(false);
  ShowEnding(level);
  SetObjectActive(MiniMap, false);
  OpenPanel(LevelFailDialogue);
  Analytics::CustomEvent("Level " + std::to_string(levelNo) + suffix);
  UpdatePause = true;
}

// An unset panel is skipped silently and one without a Dialogue is logged; in both cases the
// caller carries on and the level still ends.
void GameManager::OpenPanel(const Ref<GameObject>& panel) {
  GameObject* p = panel.get();
  if (!p) return;
  if (auto* dialogue = p->GetComponent<Dialogue>()) {
    dialogue->ShowDialogue();
  } else {
    LogError("Panel '" + p->name() + "' has no Dialogue");
  }
}

void GameManager::SetChaseCameraEnabled(bool enabled) {
  if (Component* cam = chaseCamera.get()) cam->setEnabled(enabled);
}

// Once the level has ended nothing costs health any more: traffic still bumping the
// stopped vehicle must not count the figure below zero. The figure never shows less
// than 0.
void GameManager::hitDamage(int value) {
  if (UpdatePause) return;
  health -= value;
  Show(currentHealthText, std::to_string(std::max(0, health)));
  // With 30 health, a hit of 40 stores -10, shows 0 and fails the level.
  if (health <= 0) FailWith(FailCause::kCrashedOut);
}

void GameManager::FailWith(std::string_view reason) {
  if (failReason.empty()) failReason = reason;
  GameOver = true;
}

// Counts calls rather than tasks, so call it once per task; a null task still counts. With 3
// tasks, the third call completes the level.
void GameManager::TaskDone(Task* task) {
  if (task) task->isComplete = true;
  ++completedTasks;
  Show(completedTasksText, std::to_string(completedTasks));
  if (completedTasks >= totalTasks) LevelComplete = true;
}

void GameManager::AddCash(int mCash) { totalEarning += mCash; }

void GameManager::AddCoin(int mCoin) {
  totalPoints += mCoin;
  if (GameEconomy* economy = gameEconomy.get()) {
    economy->TempPoints += mCoin;
    economy->UpdateUI();
  }
}

void GameManager::Pause() {
  if (LudraAds* ads = LudraAds::Instance()) ads->ShowInterstitial();
  SetChaseCameraEnabled(false);
  SetObjectActive(MiniMap, false);
  // The scale stays 0 until it is set again, which is why Resume, Restart, Next and Home each put
  // it back to 1.
  Time::setTimeScale(0);
  gamePause = true;
  SetObjectActive(PauseDialogue, true);
}

void GameManager::Resume() {
  SetObjectActive(MiniMap, true);
  Time::setTimeScale(1);
  SetChaseCameraEnabled(true);
  if (ChaseCamera* cam = chaseCamera.get()) cam->ChangeCamera();
  gamePause = false;
  SetObjectActive(PauseDialogue, false);
}

void GameManager::Restart() {
  Time::setTimeScale(1);
  SetObjectActive(MiniMap, true);
  SetObjectActive(Loading, true);
  SceneManager::LoadScene(kGamePlayScene);
}

void GameManager::Next() {
  Time::setTimeScale(1);
  int stored = PlayerPrefs::GetInt(keys::Level);
  int unlocked = PlayerPrefs::GetInt(keys::UnlockedLevels);
  // If completing level 4 has already raised the count from 4 to 5, the test 4 >= 5 fails here and
  // the same win does not unlock twice.
  if (stored <= kLastLevelNextUnlocks && stored >= unlocked)
    PlayerPrefs::SetInt(keys::UnlockedLevels, unlocked + 1);
  // Has no upper bound here; Awake pulls the number back after the load, so 11 with 10 levels
  // becomes 10.
  PlayerPrefs::SetInt(keys::Level, stored + 1);
  SetObjectActive(Loading, true);
  SceneManager::LoadScene(kGamePlayScene);
}

void GameManager::Home() {
  Time::setTimeScale(1);
  SetObjectActive(Loading, true);
  SceneManager::LoadScene(kMenuScene);
  if (LudraAds* ads = LudraAds::Instance()) ads->ShowInterstitial();
}

// Does nothing unless the chosen vehicle carries a PoliceCar.
void GameManager::PoliceSirenOn() {
  if (PoliceCar* police = vehicle ? vehicle->GetComponent<PoliceCar>() : nullptr) police->SirenOn();
}

void GameManager::PoliceSirenOff() {
  if (PoliceCar* police = vehicle ? vehicle->GetComponent<PoliceCar>() : nullptr) police->SirenOff();
}

// Uses the same latch as the other endings, so Update and hitDamage return at once from now on.
void GameManager::EndThroughProgressBar() { UpdatePause = true; }

void GameManager::AddFuel(int) {}
void GameManager::Repair() {}

}  // namespace kl
