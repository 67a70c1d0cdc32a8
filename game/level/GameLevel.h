#pragma once
// The definition of one level, on its root object: time limit, health budget, start
// point, tasks, instruction text and the objects of its ending.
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
