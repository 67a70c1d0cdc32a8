/*
 * Turns the map's next goal into a step name each frame and writes it where the level needs it: in
 * the caption when the manager counts tasks, otherwise in the chip, with the figures hidden. The
 * small setters compare first and write only on a change, so running every frame costs little.
 * Unset labels and objects are skipped.
 */
#include "game/level/objectives/TaskLegend.h"

#include "game/level/GameLevel.h"
#include "game/level/GameManager.h"
#include "game/level/NextGoal.h"
#include "game/level/Task.h"
#include "game/level/objectives/CheckPoint.h"
#include "game/level/objectives/FinishLine.h"
#include "game/level/objectives/OnCharacterPoint.h"
#include "game/level/objectives/Parking.h"
#include "game/level/objectives/ThroughWater.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapIcon.h"

namespace kl {
namespace {

void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get(); t && t->text() != text) t->setText(text);
}

void SetActive(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get(); g && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace

std::string TaskLegend::StepAt(const GameObject* goal, const GameLevel* level) {
  if (!goal) return "Tasks";
  if (goal->GetComponent<CheckPoint>()) return "Checkpoints";
  // The fire's spot fills like a bay, but with the hose.
  if (level && goal == level->levelCompleteTrigger.get()) return "Put out fire";
  // Tested after the fire, since a goal that is both the level's complete trigger and a Parking
  // must read as the fire.
  if (goal->GetComponent<Parking>()) return "Park in bay";
  if (goal->GetComponent<OnCharacterPoint>()) return "Park & get out";
  if (goal->GetComponent<ThroughWater>()) return "Take the hose";
  if (goal->GetComponent<FinishLine>()) return "Walk to finish";
  return "Tasks";
}

void TaskLegend::LateUpdate() {
  const GameManager* m = gameManager.get();
  if (!m) return;
  const GameObject* levelObject = m->level.get();
  // May stay null; StepAt then skips the fire test and goes by the goal's components alone.
  const GameLevel* level = levelObject ? levelObject->GetComponent<GameLevel>() : nullptr;
  const Minimap* map = Minimap::Instance();
  const std::string now = StepAt(map ? NextGoal(*map) : nullptr, level);
  const bool counted = m->totalTasks > 0;
  for (const Ref<GameObject>& f : figures) SetActive(f, counted);
  // An active state equal to `counted` is the wrong one: with 3 tasks, a step still showing is
  // switched off.
  if (Text* s = step.get(); s && s->gameObject()->activeSelf() == counted) s->gameObject()->SetActive(!counted);
  if (counted) {
    SetText(caption, now);
  } else {
    SetText(step, now);
    SetText(caption, "Goal");
  }
}

}  // namespace kl
