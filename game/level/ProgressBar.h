#pragma once
// A parking spot's progress bar: counts from 0 in steps of 1 every 0.03 s of scaled
// time, drawn through a Bar; past 100 it hides itself. Hiding (or disabling) stops the
// fill and resets the value to 0.
#include "game/frontend/widgets/Bar.h"
#include "game/level/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameManager;

class ProgressBar : public Component {
 public:
  static constexpr float kStepSeconds = 0.03f;

  // Starts another run of the fill; two runs at once fill twice as fast.
  void ShowProgress(Task* mTask);
  void CarParked();
  void OnDisable() override;

  Ref<GameManager> gameManager;  // kept for the scenes; unread
  Ref<Bar> bar;
  float barValue = 0;
  Ref<Task> task;  // the spot that started the fill; unread

 private:
  Routine progressFunction();
};

}  // namespace kl
