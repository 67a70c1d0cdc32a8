#pragma once
// The definition of one level, on its root object: time limit, health budget, start
// point, tasks, instruction text and the objects of its ending. A level whose goal is
// a progress bar ends here: once the bar passes 99 it switches to its ending camera
// and opens the level-complete panel five seconds later. Every other ending (a win
// through the manager, a fail, a time-out) is shown from the same camera.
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
  // Switches the view over to the ending camera `cam` (the chase camera off). The first
  // call stands the camera `endingDistance` off `endingFocus` and `endingHeight` above
  // it, on the side the view was drawn from until then, so the ending picks up where
  // the player was looking; later calls leave it where it is.
  void ShowEnding();

  std::string instruction;
  Ref<GameManager> gamemanager;
  Ref<ProgressBar> progressbar;
  Ref<GameObject> fire;
  Ref<GameObject> levelCompleteTrigger;
  Ref<GameObject> waterPlayerController;
  Ref<GameObject> StartPoint;
  float levelTotalTime = 0;
  // The most time taken that still earns three stars, and two (LevelStars).
  float threeStarTime = 0;
  float twoStarTime = 0;
  int levelClearEarning = 0;
  int levelClearPassenger = 0;
  int playerHealth = 0;
  Ref<GameObject> cam;
  Ref<GameObject> chaseCam;
  Ref<GameObject> endingFocus;
  float endingDistance = 16;
  float endingHeight = 12;  // over the roofs of a street of terraces
  std::vector<Ref<Task>> tasks;
};

}  // namespace kl
