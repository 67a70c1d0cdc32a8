#pragma once
// The definition of one level, on its root object: time limit, health budget, start
// point, tasks, instruction text and the objects of its ending. A level whose goal is
// a progress bar ends here: once the bar passes 99 it switches to its ending camera
// and opens the level-complete panel five seconds later.
#include <string>
#include <vector>

#include "game/level/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameManager;
class ProgressBar;

class GameLevel : public Component {
 public:
  static constexpr float kEndLevelDelay = 5;

  void Awake() override;
  void Update() override;
  // Called by name ("EndLevel") after the ending delay.
  void EndLevel();

  std::string instruction;
  Ref<GameManager> gamemanager;
  Ref<ProgressBar> progressbar;
  Ref<GameObject> fire;
  Ref<GameObject> levelCompleteTrigger;
  Ref<GameObject> waterPlayerController;
  Ref<GameObject> StartPoint;
  float levelTotalTime = 0;
  int levelClearEarning = 0;
  int levelClearPassenger = 0;
  int playerHealth = 0;
  Ref<GameObject> cam;
  Ref<GameObject> chaseCam;
  std::vector<Ref<Task>> tasks;
};

}  // namespace kl
