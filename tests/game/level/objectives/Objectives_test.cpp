/*
 * Checks how checkpoints, the finish line and parking spots react to tagged objects, and what each
 * reports to the level manager. Objects are teleported into trigger boxes, and a few frames are
 * run so that physics sees them enter or leave. The parking tests share a fixture that links the
 * spot, its marker, its progress bar and the level that watches the bar. There, holding the spot
 * fills the bar, a nearly full bar makes the level swap to its end camera, and the complete panel
 * follows after a delay.
 */
#include <gtest/gtest.h>

#include "game/frontend/widgets/Bar.h"
#include "game/level/objectives/CheckPoint.h"
#include "game/level/objectives/FinishLine.h"
#include "game/level/GameLevel.h"
#include "game/level/objectives/Parking.h"
#include "game/level/ProgressBar.h"
#include "tests/game/level/LevelScene.h"

namespace kl::test {
namespace {

using Objectives = LevelScene;

TEST_F(Objectives, CheckpointCountsOnceForTheCarAndIgnoresOtherTags) {
  GameObject* point = Box("Checkpoint", {0, 0, 10}, {4, 4, 1}, true);
  Task* task = point->AddComponent<Task>();
  point->AddComponent<CheckPoint>()->gameManager = manager;
  GameObject* walker = Mover("Walker", "Player", {0, 0, 0});
  GameObject* car = Mover("Car", "Car", {3, 0, 0});
  Frames(2);
  // The walker stays inside the checkpoint from here on, so the later count comes from the car
  // alone.
  walker->transform().setPosition({0, 0, 10});
  Frames(2);
  EXPECT_EQ(manager->completedTasks, 0);
  EXPECT_TRUE(point->activeSelf());

  car->transform().setPosition({0, 0, 10});
  Frames(2);
  EXPECT_EQ(manager->completedTasks, 1);
  EXPECT_TRUE(task->isComplete);
  EXPECT_FALSE(point->activeSelf());
  // Leaves and enters again. The checkpoint has switched itself off, so the second pass must not
  // count.
  car->transform().setPosition({3, 0, 0});
  Frames(2);
  car->transform().setPosition({0, 0, 10});
  Frames(2);
  EXPECT_EQ(manager->completedTasks, 1);  // spent
}

TEST_F(Objectives, FinishLineHidesTheCharacterAndCompletesWhateverTheTasks) {
  GameObject* line = Box("Finish", {0, 0, 10}, {4, 4, 1}, true);
  line->AddComponent<FinishLine>()->gameManager = manager;
  // A car on the line completes nothing. It is switched off afterwards so that only the character
  // can cause what follows.
  GameObject* car = Mover("Car", "Car", {0, 0, 10});
  Frames(2);
  EXPECT_FALSE(manager->LevelComplete);
  car->SetActive(false);

  GameObject* holder = GameObject::Create("Fire Fighter");
  GameObject* character = Mover("Character", "Player", {0, 0, 0}, holder);
  Frames(2);
  character->transform().setPosition({0, 0, 10});
  Frames(2);
  EXPECT_TRUE(manager->LevelComplete);
  EXPECT_EQ(manager->completedTasks, 0);
  // It is the character's parent that gets hidden, taking the character with it.
  EXPECT_FALSE(holder->activeSelf());
  Frames(1);
  EXPECT_TRUE(Active(manager->LevelCompleteDialogue));

  // Still armed: a second character is hidden the same way.
  GameObject* other = GameObject::Create("Second");
  Mover("Character", "Player", {0, 0, 10}, other);
  Frames(2);
  EXPECT_FALSE(other->activeSelf());
}

// A parking spot with its marker and bar, watched by a level.
class Parked : public Objectives {
 protected:
  // Links the spot, its marker, its bar and the level, with the car waiting outside. The spot
  // covers z 17 to 23, so a car at z 0 is clear of it and one at z 20 is in its centre.
  Parked() {
    GameObject* levelRoot = GameObject::Create("Level");
    level = levelRoot->AddComponent<GameLevel>();
    level->gamemanager = manager;
    spot = Box("Parking", {0, 0, 20}, {6, 4, 6}, true, "Untagged", levelRoot);
    task = spot->AddComponent<Task>();
    parking = spot->AddComponent<Parking>();
    marker = GameObject::Create("Marker", levelRoot);
    barObject = GameObject::Create("Progress", levelRoot);
    fill = GameObject::Create("Fill", barObject);
    auto* widget = barObject->AddComponent<Bar>();
    widget->Bar1 = fill;
    progress = barObject->AddComponent<ProgressBar>();
    progress->bar = widget;
    // Hidden until a car parks. The spot then shows the bar and hides the marker, and swaps them
    // back when the car leaves.
    barObject->SetActive(false);
    parking->parkingPoint = marker;
    parking->progressBar = barObject;
    level->progressbar = progress;
    for (const char* name : {"Fire", "Water Player", "Complete Trigger", "Chase Cam", "End Cam"})
      ending.push_back(GameObject::Create(name, levelRoot));
    level->fire = ending[0];
    level->waterPlayerController = ending[1];
    level->levelCompleteTrigger = ending[2];
    level->chaseCam = ending[3];
    level->cam = ending[4];
    // Starts off, so its switching on marks the moment the level's watch fires.
    // SecondsUntilWatchFires polls exactly this.
    ending[4]->SetActive(false);
    car = Mover("Car", "Car", {0, 0, 0});
    Frames(2);
  }
  // Runs until the level's watch first sees the bar above 99 (or the limit passes).
  double SecondsUntilWatchFires(double limit) {
    double t = 0;
    while (t < limit && ending[4]->activeSelf() == false) {
      // Ticks of 0.01 s keep the measured time accurate to about one tick.
      engine.Tick(0.01);
      t += 0.01;
    }
    return t;
  }
  // The bar shows its value as the fill's x scale, so a barValue of 67 gives a width of 0.67.
  float FillWidth() { return fill->transform().localScale().x; }

  GameLevel* level = nullptr;
  GameObject* spot = nullptr;
  Task* task = nullptr;
  Parking* parking = nullptr;
  GameObject* marker = nullptr;
  GameObject* barObject = nullptr;
  GameObject* fill = nullptr;
  ProgressBar* progress = nullptr;
  std::vector<GameObject*> ending;
  GameObject* car = nullptr;
};

TEST_F(Parked, LeavingAfterTwoSecondsEmptiesTheBarAndReenteringStartsOver) {
  car->transform().setPosition({0, 0, 20});
  Frames(2, 0.01);  // one physics step sees the car inside
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_TRUE(barObject->activeSelf());
  EXPECT_EQ(progress->task.get(), task);
  // The bar gains about 33 per second, so 2 s brings it to about 67.
  Run(2.0);
  EXPECT_NEAR(FillWidth(), 0.67f, 0.03f);
  car->transform().setPosition({0, 0, 0});
  Frames(2, 0.01);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_FALSE(barObject->activeSelf());
  EXPECT_EQ(progress->barValue, 0);
  EXPECT_EQ(FillWidth(), 0);
  car->transform().setPosition({0, 0, 20});
  Frames(2, 0.01);
  // A small value above 0 shows the bar filling again from empty; carrying on from before would
  // give about 67.
  EXPECT_LE(progress->barValue, 2);
  EXPECT_GT(progress->barValue, 0);
}

TEST_F(Parked, HoldingTheSpotEndsTheLevelThroughItsBarWithoutTheManagersCompletion) {
  PlayerPrefs::SetInt("Level", 2);
  car->transform().setPosition({0, 0, 20});
  // At about 33 per second the bar passes 99 just before the third second is over.
  double seen = SecondsUntilWatchFires(5);
  EXPECT_NEAR(seen, 2.97, 0.05);
  EXPECT_FALSE(ending[0]->activeSelf());
  EXPECT_FALSE(ending[1]->activeSelf());
  EXPECT_FALSE(ending[2]->activeSelf());
  EXPECT_FALSE(ending[3]->activeSelf());
  EXPECT_TRUE(ending[4]->activeSelf());
  // The bar passes 101 and hides itself about 0.06 s later; the marker stays hidden.
  Run(0.1);
  EXPECT_FALSE(barObject->activeSelf());
  EXPECT_EQ(progress->barValue, 0);
  EXPECT_FALSE(marker->activeSelf());

  EXPECT_FALSE(Active(manager->LevelCompleteDialogue));
  // The panel opens about 5 s after the watch fires. The 0.1 s above and these 4.85 s make 4.95,
  // just short of that, and the next 0.1 s crosses it.
  Run(4.85);
  EXPECT_FALSE(Active(manager->LevelCompleteDialogue));
  Run(0.1);
  EXPECT_TRUE(Active(manager->LevelCompleteDialogue));
  EXPECT_FALSE(Active(manager->MiniMap));
  Run(0.3);  // the later "EndLevel" calls open the same panel again
  EXPECT_TRUE(Active(manager->LevelCompleteDialogue));

  // No completion path: no bonus, no unlock, no task, no event.
  EXPECT_FALSE(manager->LevelComplete);
  EXPECT_EQ(manager->completedTasks, 0);
  EXPECT_FALSE(task->isComplete);
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels"), 0);
  EXPECT_TRUE(events.empty() || events.back().find("Complete") == std::string::npos);
}

// Once the bar has won the level, neither the clock nor damage may turn it into a failure during
// the wait for the panel.
TEST_F(Parked, AWonLevelCanNoLongerTimeOutOrFailUnderItsCompletePanel) {
  car->transform().setPosition({0, 0, 20});
  SecondsUntilWatchFires(5);
  float frozen = manager->totalTime;
  manager->totalTime = 0.01f;  // the clock would run out on the next frame
  // More damage than the health that is left, which would otherwise be fatal.
  manager->hitDamage(manager->health + 1);
  // Longer than the 5 s wait, so the complete panel has opened and a late failure would have shown
  // up too.
  Run(6);
  EXPECT_TRUE(Active(manager->LevelCompleteDialogue));
  EXPECT_FALSE(Active(manager->LevelFailDialogue));
  for (const std::string& e : events) {
    EXPECT_EQ(e.find("Time Up"), std::string::npos) << e;
    EXPECT_EQ(e.find("Failed"), std::string::npos) << e;
  }
  EXPECT_EQ(manager->totalTime, 0.01f);  // the countdown has stopped
  EXPECT_LT(frozen, 1000);
}

TEST_F(Parked, TwoCarCollidersFillTwiceAsFastAndTheFirstToLeaveStopsBoth) {
  GameObject* second = Mover("Trailer", "Car", {0, 0, 0});
  Frames(1, 0.01);
  car->transform().setPosition({0, 0, 20});
  second->transform().setPosition({1, 0, 20});
  // Each collider adds its own share, so one second gives about 66 instead of 33.
  Run(1.0);
  EXPECT_NEAR(progress->barValue, 66, 4);
  // The first car is still inside, yet this one exit hides and empties the bar, and the bar stays
  // at 0 for the next half second.
  second->transform().setPosition({0, 0, 0});
  Frames(2, 0.01);
  EXPECT_FALSE(barObject->activeSelf());
  EXPECT_EQ(progress->barValue, 0);
  Run(0.5);
  EXPECT_EQ(progress->barValue, 0);
}

TEST_F(Parked, FillHaltsWhileTheGameIsPaused) {
  car->transform().setPosition({0, 0, 20});
  Run(0.5);
  // About 17 after half a second. The 2 s that follow would add some 66 more if pausing did not
  // stop the fill.
  float before = progress->barValue;
  Time::setTimeScale(0);
  Run(2);
  EXPECT_EQ(progress->barValue, before);
  Time::setTimeScale(1);
  Run(0.3);
  EXPECT_GT(progress->barValue, before);
}

// A Player inside the spot must leave the marker showing and the bar hidden.
TEST_F(Parked, OtherTagsNeitherFillNorEmptyTheSpot) {
  Mover("Walker", "Player", {0, 0, 20});
  Frames(3, 0.01);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_FALSE(barObject->activeSelf());
}

}  // namespace
}  // namespace kl::test
