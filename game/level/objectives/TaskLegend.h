#pragma once
// Says what the task chip's "done / total" counts. The caption names the step the
// player is on, from the next goal on the map: checkpoints, the parking bay, the fire,
// or the on-foot steps after the counted tasks (get out, take the hose, walk to the
// finish). A level with no counted task shows that step in place of the figures, so a
// chip never reads "0 / 0".
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace kl {

class GameLevel;
class GameManager;

class TaskLegend : public Component {
 public:
  Ref<GameManager> gameManager;
  Ref<Text> caption;        // under the chip
  std::vector<Ref<GameObject>> figures;  // "done / total"; off on a level without tasks
  Ref<Text> step;           // in the chip in place of the figures

  void LateUpdate() override;

  // What the player does at `goal` (null: nothing left to point at).
  static std::string StepAt(const GameObject* goal, const GameLevel* level);
};

}  // namespace kl
