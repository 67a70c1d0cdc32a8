// The stars a clear earns and the stored best per level.
#include "game/level/results/LevelStars.h"

#include <gtest/gtest.h>

#include "platform/prefs/PlayerPrefs.h"

namespace kl::test {
namespace {

TEST(LevelStarsRule, OneForTheClearTwoWithinTheTwoStarTimeThreeWithinTheThreeStarTime) {
  struct Case {
    float taken, three, two;
    int stars;
  } cases[] = {
      {40, 44, 50, 3},     // well inside
      {44, 44, 50, 3},     // exactly on the three-star time
      {44.01f, 44, 50, 2}, // just over it
      {50, 44, 50, 2},     // exactly on the two-star time
      {50.5f, 44, 50, 1},
      {0, 44, 50, 3},      // a clear in no time at all still counts
      {10, 0, 0, 1},       // no times set: the clear only
      {10, 0, 50, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelStars::ForClear(c.taken, c.three, c.two), c.stars) << c.taken << " of " << c.three << "/" << c.two;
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
