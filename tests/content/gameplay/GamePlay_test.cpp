/*
 * Drives the real level scene through its stored settings: a test writes the level and vehicle
 * numbers, loads the scene, then sets fields on the GameManager or calls its methods. Results are
 * read back from label texts, active objects, PlayerPrefs and the analytics lines gathered in
 * `events`. That list is shared by every load within one test, so a test that loads more than once
 * clears it before comparing. A manager pointer belongs to the load that returned it and is
 * fetched again after the next one.
 */
#include <gtest/gtest.h>

#include "content/gameplay/GamePlayScene.h"
#include "content/vehicles/VehicleRecords.h"
#include "content/scenes/Scenes.h"
#include "game/level/GameManager.h"
#include "game/level/StartCard.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/level/EventRecorder.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

// The real "Game Play" scene with an in-memory store and a captured analytics stream.
class GamePlay : public test::SceneTest {
 protected:
  // The sink goes in before a scene is loaded because the start event is reported during the load
  // itself, ahead of the first frame.
  GamePlay() {
    Analytics::SetSink(std::make_unique<test::EventRecorder>(events));
    RegisterScenes(engine, {});
  }
  // A destructor's body runs before the members are destroyed, so the sink is closed while the
  // `events` it was given still exists.
  ~GamePlay() override {
    Analytics::Close();
  }
  GameManager* Load(int level, int vehicle) {
    // Both numbers must be stored before the load, which reads them as the scene wakes. No frame
    // runs in here, so a caller sees the starting values with nothing yet taken off the clock.
    PlayerPrefs::SetInt("Level", level);
    PlayerPrefs::SetInt("Vehicle", vehicle);
    engine.LoadSceneImmediately(kGamePlayScene);
    // Past the start card, as a player who drives at once is: the clock runs from here.
    if (StartCard* card = FindObjectOfType<StartCard>()) card->End();
    return FindObjectOfType<GameManager>();
  }

  std::vector<std::string> events;
};

TEST_F(GamePlay, WakeUpActivatesStoredLevelAndVehicleAndCopiesItsValues) {
  GameManager* m = Load(3, 2);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(events, std::vector<std::string>{"Level 3 start with car 2"});
  EXPECT_TRUE(Active("Levels/Level 3"));
  EXPECT_FALSE(Active("Levels/Level 1"));
  EXPECT_TRUE(Active("Vehicles/Vehicle 2"));
  EXPECT_FALSE(Active("Vehicles/Vehicle 1"));
  GameLevel* level = engine.FindPath("Levels/Level 3")->GetComponent<GameLevel>();
  // Exact equality holds only because no frame has run; one Frame() would already have shortened
  // totalTime.
  EXPECT_EQ(m->totalTime, level->levelTotalTime);
  EXPECT_EQ(m->levelClearTime, level->levelTotalTime);
  EXPECT_EQ(m->health, level->playerHealth);
  EXPECT_EQ(m->totalTasks, static_cast<int>(level->tasks.size()));
  EXPECT_EQ(TextOf("Canvas/HUD/Total Tasks"), std::to_string(level->tasks.size()));
  EXPECT_EQ(TextOf("Canvas/HUD/Tasks Done"), "0");
  Vec3 start = level->StartPoint->transform().position();
  Vec3 at = m->vehicle->transform().position();
  // Only the ground position is compared; the height may differ from the start point's.
  EXPECT_NEAR(at.x, start.x, 1e-4);
  EXPECT_NEAR(at.z, start.z, 1e-4);
  Frame();  // first frame: the map and the driving controls come up
  EXPECT_TRUE(Active("Canvas/HUD/MiniMap"));
  EXPECT_TRUE(Active("Canvas/Vehicle Controls"));
  EXPECT_FALSE(Active("Player Controller"));
}

TEST_F(GamePlay, StoredNumbersOutsideTheArraysAreClampedWrittenBackAndLogged) {
  struct Case {
    int level, vehicle, wantLevel, wantVehicle;
  };
  std::vector<std::string> logs;
  SetLogSink([&](LogLevel, std::string_view t) { logs.emplace_back(t); });
  const int vehicles = static_cast<int>(VehicleRecords().size());
  // Both ends of each range: level 0 and -4 become 1, 21 becomes 20, vehicle 99 becomes the record
  // count. Vehicle 2 in the middle case is valid and must survive the correction of the level
  // beside it.
  for (Case c : {Case{0, 0, 1, 1}, Case{21, 2, 20, 2}, Case{-4, 99, 1, vehicles}}) {
    // Emptied each round, so a line found below was logged by this load and at(0) is this load's
    // start event.
    logs.clear();
    events.clear();
    GameManager* m = Load(c.level, c.vehicle);
    EXPECT_EQ(m->levelNo, c.wantLevel);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), c.wantLevel);
    EXPECT_EQ(PlayerPrefs::GetInt("Vehicle"), c.wantVehicle);
    EXPECT_TRUE(Active(("Levels/Level " + std::to_string(c.wantLevel)).c_str()));
    EXPECT_FALSE(logs.empty());
    EXPECT_EQ(events.at(0), "Level " + std::to_string(c.wantLevel) + " start with car " +
                                std::to_string(c.wantVehicle));
  }
}

TEST_F(GamePlay, TestingSwitchAlwaysPlaysLevelOneWithVehicleOne) {
  engine.RegisterScene({"Testing Play", [] {
                          BuildGamePlay();
                          // Set inside the scene's builder so that the flag is in place before the
                          // manager wakes. After the load it would be too late: the numbers are
                          // chosen and the start event is out.
                          FindObjectOfType<GameManager>(true)->testing = true;
                        }});
  // 7 and 3 are valid numbers, so getting 1 and 1 back shows the switch at work and not the
  // clamping.
  PlayerPrefs::SetInt("Level", 7);
  PlayerPrefs::SetInt("Vehicle", 3);
  engine.LoadSceneImmediately("Testing Play");
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle"), 1);
  EXPECT_EQ(events.at(0), "Level 1 start with car 1");
}

TEST_F(GamePlay, CountdownLabel) {
  GameManager* m = Load(1, 1);
  // No frame has run yet, so a countdown step subtracts nothing and shows the value.
  struct Case {
    float remaining;
    const char* shown;
  };
  // Whole minutes and seconds, cut and not rounded, without zero padding: 125.7 becomes 125, which
  // is 2 minutes and 5 seconds, shown as "2:5". 59.9 stays at 59, and a time below zero shows as
  // zero.
  for (Case c : {Case{125.7f, "2:5"}, Case{60.0f, "1:0"}, Case{59.9f, "0:59"}, Case{600, "10:0"},
                 Case{0.5f, "0:0"}, Case{-0.5f, "0:0"}}) {
    m->totalTime = c.remaining;
    m->TimeCounter();
    EXPECT_EQ(TextOf("Canvas/HUD/Time"), c.shown) << c.remaining;
  }
}

TEST_F(GamePlay, CompletionPaysBonusUnlocksOpensPanelFreezesVehicleAndStops) {
  struct Case {
    int level, unlocked, wantUnlocked;
  };
  // The count rises by one when the level played is at or past it: 3 with 3 gives 4. Replaying
  // level 2 with 5 unlocked changes nothing, and 20 is the ceiling, so finishing the last level
  // leaves it there.
  for (Case c : {Case{1, 0, 1}, Case{3, 3, 4}, Case{19, 19, 20}, Case{20, 20, 20}, Case{2, 5, 5}}) {
    PlayerPrefs::SetInt("UnlockedLevels", c.unlocked);
    events.clear();
    GameManager* m = Load(c.level, 1);
    Frame();
    m->LevelComplete = true;
    Frame();
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels"), c.wantUnlocked) << c.level;
    // Stays at 100 in each round, so temporary earnings don't carry over from one load to the
    // next.
    EXPECT_EQ(m->gameEconomy->TempEarning, 100);
    EXPECT_TRUE(Active("Canvas/Level Complete"));
    EXPECT_FALSE(Active("Canvas/Level Failed"));
    EXPECT_FALSE(Active("Canvas/HUD/MiniMap"));
    EXPECT_TRUE(m->vehicle->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(events.back(), "Level " + std::to_string(c.level) + " Complete");
    // Ended: no further work, even when time runs out.
    m->totalTime = -5;
    Frame(3);
    EXPECT_FALSE(Active("Canvas/Level Failed"));
    // The start and Complete events only; a second ending would have added a third.
    EXPECT_EQ(events.size(), 2u);
  }
}

TEST_F(GamePlay, TestsInOneFrameAreSeparate) {
  // Last task as the time runs out: both panels, Complete then Time Up.
  GameManager* m = Load(4, 1);
  Frame();
  m->LevelComplete = true;
  // Less than one frame of 1/60 s, so the clock runs out in the same frame that sees the
  // completion flag.
  m->totalTime = 0.001f;
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"Level 4 start with car 1", "Level 4 Complete",
                                              "Level 4 Time Up"}));
  EXPECT_TRUE(Active("Canvas/Level Complete"));
  EXPECT_TRUE(Active("Canvas/Level Failed"));
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels"), 1);  // 0 -> 1: level 4 >= 0

  // Time up and failure together: both events.
  events.clear();
  m = Load(4, 1);
  Frame();
  m->GameOver = true;
  m->totalTime = 0.001f;
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"Level 4 start with car 1", "Level 4 Time Up",
                                              "Level 4 Failed"}));
}

TEST_F(GamePlay, DamageAndTasksCountPastTheEnd) {
  GameManager* m = Load(2, 1);
  Frame();
  int health = m->health;
  m->hitDamage(health + 2);
  // The stored health is not clamped, only its label is. With 5 health, a hit of 7 leaves -2.
  EXPECT_EQ(m->health, -2);
  EXPECT_EQ(TextOf("Canvas/HUD/Health"), "0");  // the HUD never shows less than nothing
  EXPECT_TRUE(m->GameOver);
  Frame();
  EXPECT_TRUE(Active("Canvas/Level Failed"));
  EXPECT_EQ(events.back(), "Level 2 Failed");
  // Once the level has ended, traffic bumping the stopped vehicle costs nothing.
  m->hitDamage(1);
  EXPECT_EQ(m->health, -2);
  // The task counters still move, nothing else follows.
  Task* task = m->level->GetComponent<GameLevel>()->tasks[0].get();
  m->TaskDone(task);
  m->TaskDone(task);  // the same task counts twice
  EXPECT_EQ(m->completedTasks, 2);
  EXPECT_EQ(TextOf("Canvas/HUD/Tasks Done"), "2");
  Frame();
  EXPECT_FALSE(Active("Canvas/Level Complete"));
}

TEST_F(GamePlay, PausedCountdownHoldsEvenAtFullTimeScale) {
  GameManager* m = Load(1, 1);
  Frame();
  m->gamePause = true;
  // The time scale is left alone here, so the 120 frames carry two full seconds that only the
  // gamePause flag holds back.
  float before = m->totalTime;
  Frame(120);
  EXPECT_EQ(m->totalTime, before);
  m->gamePause = false;
  Frame(60);
  EXPECT_NEAR(m->totalTime, before - 1.0f, 1e-3f);
}

TEST_F(GamePlay, TimeUpOpensFailPanel) {
  GameManager* m = Load(1, 1);
  // The whole limit in frames of 1/60 s, plus two to absorb the cut fraction and float rounding:
  // 120 s would give 7202.
  int frames = static_cast<int>(m->totalTime * 60) + 2;
  Frame(frames);
  EXPECT_TRUE(Active("Canvas/Level Failed"));
  EXPECT_EQ(events.back(), "Level 1 Time Up");
  // Running out of time pays nothing into the stored cash.
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
}

}  // namespace
}  // namespace kl::content
