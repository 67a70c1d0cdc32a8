// The stars a clear earns and the stored best per level.
#include "game/level/results/LevelStars.h"

#include <gtest/gtest.h>

#include "platform/prefs/PlayerPrefs.h"

namespace kl::test {
namespace {

TEST(LevelStarsRule, OneForTheClearOneForHalfTheTimeLeftOneForNoHealthLost) {
  struct Case {
    float left, limit;
    int health, start, stars;
  } cases[] = {
      {50, 100, 10, 10, 3},    // exactly half the time left
      {49.9f, 100, 10, 10, 2}, // just under half
      {60, 100, 9, 10, 2},     // one hit
      {10, 100, 3, 10, 1},
      {50, 100, 12, 10, 3},    // a repair above the start counts as nothing lost
      {-0.01f, 90, 10, 10, 2}, // cleared as the time ran out
      {50, 0, 5, 0, 1},        // no limit or starting health known: the clear only
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelStars::ForClear(c.left, c.limit, c.health, c.start), c.stars) << c.left << " " << c.health;
}

TEST(LevelStarsStore, AnEditedValueOutsideNoneToThreeReadsAsNoneAndAClearRepairsIt) {
  PlayerPrefs::Close();
  for (int stored : {-2, 4, 99}) {
    PlayerPrefs::SetInt("BestStars2", stored);
    EXPECT_EQ(LevelStars::Best(2), 0) << stored;
    LevelStars::Record(2, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("BestStars2"), 1) << stored;
  }
  LevelStars::Record(2, 7);  // clamped
  EXPECT_EQ(LevelStars::Best(2), 3);
  LevelStars::Record(0, 3);  // no such level: nothing written
  EXPECT_FALSE(PlayerPrefs::HasKey("BestStars0"));
  PlayerPrefs::Close();
}

}  // namespace
}  // namespace kl::test
