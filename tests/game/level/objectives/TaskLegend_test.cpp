// What the task chip says it counts, from the level's next goal on the map.
#include "game/level/objectives/TaskLegend.h"

#include <functional>
#include <string>

#include "game/level/GameLevel.h"
#include "game/level/Task.h"
#include "game/level/objectives/CheckPoint.h"
#include "game/level/objectives/FinishLine.h"
#include "game/level/objectives/OnCharacterPoint.h"
#include "game/level/objectives/Parking.h"
#include "game/level/objectives/ThroughWater.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapIcon.h"
#include "tests/game/level/LevelScene.h"

namespace kl::test {
namespace {

class TaskLegendTest : public LevelScene {
 public:  // the case table builds its goals through these
  TaskLegendTest() {
    GameObject::Create("Map")->AddComponent<Minimap>()->setTarget(GameObject::Create("Player"));
    GameObject* levelObject = GameObject::Create("Level");
    level = levelObject->AddComponent<GameLevel>();
    manager->level = levelObject;
    GameObject* chip = GameObject::Create("Tasks Chip");
    legend = chip->AddComponent<TaskLegend>();
    legend->gameManager = manager;
    figures = GameObject::Create("Figures", chip);
    legend->figures = {figures};
    legend->caption = GameObject::Create("Caption", chip)->AddComponent<Text>();
    legend->step = GameObject::Create("Step", chip)->AddComponent<Text>();
  }
  // A goal on the map, as the level builder makes one.
  template <typename... Parts>
  GameObject* Goal(const std::string& name, std::string_view icon = MinimapIcon::kObjective) {
    GameObject* o = GameObject::Create(name);
    (o->AddComponent<Parts>(), ...);
    o->AddComponent<MinimapItem>()->icon = std::string(icon);
    return o;
  }
  std::string Caption() { return legend->caption->text(); }

  GameLevel* level = nullptr;
  TaskLegend* legend = nullptr;
  GameObject* figures = nullptr;
};

TEST_F(TaskLegendTest, EachKindOfGoalNamesItsStep) {
  struct Case {
    const char* expected;
    std::function<GameObject*(TaskLegendTest&)> make;
  };
  const Case cases[] = {
      {"Checkpoints", [](TaskLegendTest& t) { return t.Goal<Task, CheckPoint>("Checkpoint"); }},
      {"Park in bay", [](TaskLegendTest& t) { return t.Goal<Task, Parking>("Bay"); }},
      {"Put out fire",
       [](TaskLegendTest& t) {
         GameObject* spot = t.Goal<Task, Parking>("Fire Trigger");
         t.level->levelCompleteTrigger = spot;
         return spot;
       }},
      {"Park & get out", [](TaskLegendTest& t) { return t.Goal<OnCharacterPoint>("Character Point", MinimapIcon::kHandOver); }},
      {"Take the hose", [](TaskLegendTest& t) { return t.Goal<ThroughWater>("Water Point", MinimapIcon::kHandOver); }},
      {"Walk to finish", [](TaskLegendTest& t) { return t.Goal<FinishLine>("Finish"); }},
  };
  manager->totalTasks = 2;
  for (const Case& c : cases) {
    GameObject* goal = c.make(*this);
    Frames(1);
    EXPECT_EQ(Caption(), c.expected);
    EXPECT_TRUE(figures->activeSelf()) << c.expected;
    goal->SetActive(false);  // off the map's open goals, as a spent trigger is
  }
  Frames(1);
  EXPECT_EQ(Caption(), "Tasks");  // nothing left to point at
}

TEST_F(TaskLegendTest, DoneTasksAndTrafficAreSkipped) {
  Goal<Task, CheckPoint>("Checkpoint 1")->GetComponent<Task>()->isComplete = true;
  Goal<Task>("Car")->GetComponent<MinimapItem>()->icon = std::string(MinimapIcon::kTraffic);
  Goal<Task, Parking>("Bay");
  manager->totalTasks = 2;
  Frames(1);
  EXPECT_EQ(Caption(), "Park in bay");
}

// A level won on foot counts no task: the chip shows the step itself, never "0 / 0",
// and the figures come back on a level that has tasks.
TEST_F(TaskLegendTest, WithoutTasksTheStepTakesThePlaceOfTheFigures) {
  GameObject* point = Goal<OnCharacterPoint>("Character Point", MinimapIcon::kHandOver);
  GameObject* finish = Goal<FinishLine>("Finish");
  finish->SetActive(false);
  manager->totalTasks = 0;
  Frames(1);
  EXPECT_FALSE(figures->activeSelf());
  EXPECT_TRUE(legend->step->gameObject()->activeSelf());
  EXPECT_EQ(legend->step->text(), "Park & get out");
  EXPECT_EQ(Caption(), "Goal");
  point->SetActive(false);
  finish->SetActive(true);
  Frames(1);
  EXPECT_EQ(legend->step->text(), "Walk to finish");

  manager->totalTasks = 1;
  Frames(1);
  EXPECT_TRUE(figures->activeSelf());
  EXPECT_FALSE(legend->step->gameObject()->activeSelf());
  EXPECT_EQ(Caption(), "Walk to finish");
}

}  // namespace
}  // namespace kl::test
