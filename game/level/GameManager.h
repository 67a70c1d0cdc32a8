#pragma once
// Runs one driving level from set-up to its end: picks the stored level and vehicle,
// counts the time down, and ends the level on completion, time-out or failure.
#include <string>
#include <vector>

#include "game/level/GameLevel.h"
#include "game/level/Task.h"
#include "game/progress/GameEconomy.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace kl {

class GameManager : public Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;

  void setGameLevelValues(GameObject* Obj);
  void TimeCounter();
  // While held (the level's start card is up) the countdown shows the full time and
  // does not run.
  void HoldClock(bool held) { clockHeld_ = held; }
  bool clockHeld() const { return clockHeld_; }
  void hitDamage(int value);
  // Fails the level (GameOver), keeping the first reason given for the fail panel.
  void FailWith(std::string_view reason);
  void TaskDone(Task* task);
  void AddCash(int mCash);
  void AddCoin(int mCoin);
  void AddFuel(int mFuel);
  void Repair();
  // A level won through its progress bar is over from now on: the countdown, time-out
  // and failure stop, so no fail panel can open over the complete panel. Pays and
  // unlocks nothing.
  void EndThroughProgressBar();

  // Pause panel, result panels and siren buttons.
  void Pause();
  void Resume();
  void Restart();
  void Next();
  void Home();
  void PoliceSirenOn();
  void PoliceSirenOff();

  // Designer-set.
  bool testing = false;
  Ref<GameObject> playerController;
  Ref<GameObject> WaterPlayerController;
  Ref<GameObject> vehicleControls;
  Ref<GameObject> PauseDialogue;
  Ref<GameObject> LevelCompleteDialogue;
  Ref<GameObject> LevelFailDialogue;
  Ref<Text> TimeText;
  Ref<Text> currentHealthText;
  Ref<Text> totalHealthText;
  Ref<GameObject> MiniMap;
  Ref<GameObject> minimapCanves;
  Ref<Text> totalTasksText;
  Ref<Text> completedTasksText;
  Ref<GameEconomy> gameEconomy;
  Ref<ChaseCamera> chaseCamera;
  Ref<VehicleController> vehiclePhysics;
  Ref<GameObject> Loading;
  Ref<GameObject> tafficSpawner;
  std::vector<Ref<GameObject>> Vehicles;
  std::vector<Ref<GameObject>> Levels;

  // Working state.
  Ref<GameObject> vehicle;
  Ref<GameObject> level;
  bool LevelComplete = false;
  bool GameOver = false;
  float levelClearTime = 0;
  float levelClearEarning = 0;
  float levelClearPoints = 0;
  float totalTime = 0;
  int totalPoints = 0;
  int totalEarning = 0;
  bool gamePause = false;
  int health = 0;
  int totalTasks = 0;
  int completedTasks = 0;
  int levelNo = 0;
  int vehicleNo = 0;
  std::string failReason;  // why the level failed (FailCause texts); empty until then

 private:
  void FailPath(const char* suffix);
  void OpenPanel(const Ref<GameObject>& panel);
  void SetChaseCameraEnabled(bool enabled);

  bool UpdatePause = false;
  bool clockHeld_ = false;
};

// The stored 1-based number for an array of `count` entries, corrected into 1..count
// (written back and logged) so a bad store value can never index outside the array.
int ClampStoredNumber(std::string_view key, size_t count);

}  // namespace kl
