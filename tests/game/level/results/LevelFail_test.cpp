/*
 * Opens the level-failed panel with hand-set times and checks that it shows the time played, pays
 * nothing, leaves the stored stars alone and records why the level ended. The values are set while
 * the panel is closed, and OpenAndCount then runs it until the labels settle.
 */
#include "game/level/results/LevelFail.h"

#include "tests/game/level/results/ResultPanelFixture.h"

namespace kl::test {
namespace {

class LevelFailTest : public ResultPanelFixture {
 protected:
  LevelFailTest() { Make(); }
  void Make() {
    auto* result = MakePanel<LevelFail>();
    result->levelFailedSound = jingle;  // the new panel's
  }
};

// A time left of -0.02 counts as none, so the full 90 s show as 1:30.
TEST_F(LevelFailTest, ShowsTheTimeTheLevelRanAndPaysNothing) {
  // Timed out with a 90 s limit; the level's earning (say a completion in the same
  // frame) is not paid a second time.
  PlayerPrefs::SetInt("Cash", 40);
  manager->levelNo = 4;
  manager->levelClearTime = 90;
  manager->totalTime = -0.02f;
  economy->TempEarning = 100;
  panel->SetActive(true);
  engine.Tick(1.0 / 60.0);
  EXPECT_TRUE(jingle->isPlaying());
  EXPECT_TRUE(coins->isPlaying());
  OpenAndCount();
  EXPECT_EQ(Shown("Level No"), "4");
  EXPECT_EQ(Shown("Min"), "1");
  EXPECT_EQ(Shown("Sec"), "30");
  for (const char* figure : {"Earning", "Bonus", "Total"}) EXPECT_EQ(Shown(figure), "0") << figure;
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 40);
}

// With 80 of 90 s left a clear would earn the time star, so a failure that recorded stars would
// show up here, both over a stored best and on a level without one.
TEST_F(LevelFailTest, AFailureNeitherEarnsNorLowersTheLevelsStars) {
  PlayerPrefs::SetInt("BestStars4", 2);
  manager->levelNo = 4;
  manager->levelClearTime = 90;
  manager->totalTime = 80;
  OpenAndCount();
  EXPECT_EQ(PlayerPrefs::GetInt("BestStars4"), 2);
  manager->levelNo = 5;
  Make();
  OpenAndCount();
  EXPECT_FALSE(PlayerPrefs::HasKey("BestStars5"));
}

// The sign of the time left picks TimeUp or GameOver. A level that was also completed keeps the
// status already stored, here the marker "kept".
TEST_F(LevelFailTest, RecordsTimeUpOrFailureUnlessTheLevelWasAlsoCompleted) {
  struct Case {
    float left;
    bool completed;
    const char* status;
  };
  for (Case c : {Case{-0.01f, false, "TimeUp"}, Case{12.5f, false, "GameOver"}, Case{-0.01f, true, "kept"}}) {
    PlayerPrefs::SetString("LevelStatus", "kept");
    Make();
    manager->levelClearTime = 60;
    manager->totalTime = c.left;
    manager->LevelComplete = c.completed;
    OpenAndCount();
    EXPECT_EQ(PlayerPrefs::GetString("LevelStatus"), c.status);
  }
  // 60 - 12.5 = 47.5 s, rounded up. The completed case runs last and leaves this value alone as
  // well.
  EXPECT_EQ(PlayerPrefs::GetInt("LevelTime"), 48);  // 60 - 12, from the GameOver case
}

}  // namespace
}  // namespace kl::test
