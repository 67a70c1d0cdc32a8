/*
 * Checks the panel that closes a won level: the figures it counts up, the cash it pays, the
 * outcome it leaves in PlayerPrefs and the stars it awards. Tests set the time limit, time left
 * and earning on the fixture's manager and economy, then open the panel. Payment is stored in the
 * first frame, while the labels need many more to reach their values. Manager, economy and store
 * outlive a panel, but a panel pays once, so a new round needs a new one. The last test covers the
 * vehicle picture separately.
 */
#include "game/level/results/LevelComplete.h"

#include <set>

#include "game/frontend/widgets/StarsFX.h"
#include "game/level/GameLevel.h"
#include "game/level/results/DrivenVehiclePicture.h"
#include "game/level/results/LevelStars.h"
#include "platform/engine/Random.h"
#include "tests/game/level/results/ResultPanelFixture.h"

namespace kl::test {
namespace {

class LevelCompleteTest : public ResultPanelFixture {
 protected:
  LevelCompleteTest() { Make(); }
  // MakePanel fills the references shared by result panels and creates a new jingle with each. The
  // completion sound is not among those it assigns, so it has to be set again here.
  void Make() {
    auto* result = MakePanel<LevelComplete>();
    result->levelCompleteSound = jingle;  // the new panel's
  }
};

TEST_F(LevelCompleteTest, PaysEarningPlusOneOrTwoPerSecondAndCountsTheFiguresUp) {
  // 75 s of a 120 s limit with the completion bonus of 100 as the level's earning.
  std::set<int> bonuses;
  // The bonus rate is random. Fixed seeds make the run repeatable, and sixteen of them give both
  // rates a chance to appear for the check after the loop.
  for (uint64_t seed = 0; seed < 16; ++seed) {
    Random::Seed(seed);
    // Reset for each seed, since the previous panel has already added its payment.
    PlayerPrefs::SetInt("Cash", 500);
    manager->levelNo = 7;
    manager->levelClearTime = 120;
    manager->totalTime = 45.3f;
    economy->TempEarning = 100;
    economy->TempPoints = 4;
    Make();
    OpenAndCount();
    // Read from the label because the rate drawn is not known here: 75 seconds give 75 at one per
    // second or 150 at two.
    int bonus = std::stoi(Shown("Bonus"));
    ASSERT_TRUE(bonus == 75 || bonus == 150) << bonus;
    bonuses.insert(bonus);
    EXPECT_EQ(Shown("Level No"), "7");
    EXPECT_EQ(Shown("Min"), "1");
    EXPECT_EQ(Shown("Sec"), "15");
    EXPECT_EQ(Shown("Earning"), "100");
    // The total covers this clear alone, 175 or 250. The 500 already held joins in the balance
    // below, making 675 or 750.
    EXPECT_EQ(Shown("Total"), std::to_string(bonus + 100));
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 500 + bonus + 100);
    EXPECT_EQ(economy->Earning, 500 + bonus + 100);
  }
  EXPECT_EQ(bonuses.size(), 2u);  // both rates come up
}

TEST_F(LevelCompleteTest, TimeTakenFromTheLimitAndWhatWasLeft) {
  // The rows fit dropping the fractions before subtracting: 90 with 89.9 left is 90 - 89 = 1
  // second, and 60.8 with 0.9 left is 60 - 0 = 60, shown as 1 and 0.
  struct Case {
    float limit, left;
    const char *min, *sec;
  };
  // Ran out of time: a remaining time just under zero counts as none left.
  for (Case c : {Case{90, -0.01f, "1", "30"}, Case{90, -1.5f, "1", "30"}, Case{90, 89.9f, "0", "1"},
                 Case{60.8f, 0.9f, "1", "0"}}) {
    Make();
    manager->levelClearTime = c.limit;
    manager->totalTime = c.left;
    OpenAndCount();
    EXPECT_EQ(Shown("Min"), c.min) << c.limit << " " << c.left;
    EXPECT_EQ(Shown("Sec"), c.sec) << c.limit << " " << c.left;
  }
}

TEST_F(LevelCompleteTest, WithoutEarningTheTotalIsTheTimeBonus) {
  manager->levelClearTime = 100;
  manager->totalTime = 50;
  OpenAndCount();
  EXPECT_EQ(Shown("Earning"), "0");
  EXPECT_EQ(Shown("Total"), Shown("Bonus"));
  // No cash was stored beforehand, so the balance equals this one total.
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), std::stoi(Shown("Total")));
}

TEST_F(LevelCompleteTest, CashIsStoredBeforeCountingAndShowingAgainAddsNothing) {
  manager->levelClearTime = 100;
  manager->totalTime = 50;
  economy->TempEarning = 100;
  panel->SetActive(true);
  engine.Tick(1.0 / 60.0);
  EXPECT_TRUE(jingle->isPlaying());
  EXPECT_TRUE(coins->isPlaying());
  int paid = PlayerPrefs::GetInt("Cash");
  // 50 seconds at the lower rate plus the earning of 100; the higher rate makes it 200.
  EXPECT_GE(paid, 150);
  EXPECT_EQ(Shown("Total"), "0");  // the labels start counting in the next frame
  OpenAndCount();
  // The same panel is closed and reopened, not rebuilt, so a second payment would show up in the
  // cash.
  panel->SetActive(false);
  OpenAndCount();
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), paid);
  EXPECT_EQ(Shown("Total"), std::to_string(paid));
}

TEST_F(LevelCompleteTest, RecordsTheOutcomeForTheSummaryScreen) {
  manager->levelClearTime = 100;
  manager->totalTime = 30;
  economy->TempEarning = 100;
  economy->TempPoints = 6;
  OpenAndCount();
  EXPECT_EQ(PlayerPrefs::GetString("LevelStatus"), "LevelClear");
  EXPECT_EQ(PlayerPrefs::GetInt("LevelTime"), 70);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelPoints"), 6);
  // Cash starts at nothing, so it equals the full payment: the stored earning includes the time
  // bonus, not just the 100.
  EXPECT_EQ(PlayerPrefs::GetInt("LevelEarning"), PlayerPrefs::GetInt("Cash"));
}

TEST_F(LevelCompleteTest, TheBestStarsOfALevelAreOnlyRaisedAndTheRevealShowsThisClearsStars) {
  GameObject* levelObject = GameObject::Create("Level 4");
  // Kept inactive so the level supplies its star times as plain data without running.
  levelObject->SetActive(false);
  auto* level = levelObject->AddComponent<GameLevel>();
  level->playerHealth = 10;
  level->threeStarTime = 40;
  level->twoStarTime = 50;
  manager->level = levelObject;
  manager->levelNo = 4;
  manager->levelClearTime = 100;
  // Time taken is the limit less what was left: 45, 80, 39 and 95 seconds.
  struct Clear {
    // Against limits of 40 and 50 seconds, 45 earns two stars, 80 one, 39 three and 95 one, while
    // the best goes 2, 2, 3, 3. Health is varied against the result: 3 of 10 still earns three
    // stars, and full health does not lift a slow clear.
    float left;
    int health, shown, best;
  } clears[] = {{55, 8, 2, 2}, {20, 10, 1, 2}, {61, 3, 3, 3}, {5, 10, 1, 3}};
  for (const Clear& c : clears) {
    // The stars are a child of the panel and go with it, so the reveal is created and wired again
    // for each clear.
    auto* result = MakePanel<LevelComplete>();
    GameObject* stars = GameObject::Create("Stars", panel);
    auto* reveal = stars->AddComponent<StarsFX>();
    reveal->Stars = 3;  // what the panel is built with
    result->starReveal = reveal;
    manager->totalTime = c.left;
    manager->health = c.health;
    OpenAndCount();
    EXPECT_EQ(result->stars(), c.shown) << c.left;
    EXPECT_EQ(reveal->Stars, c.shown) << c.left;
    EXPECT_EQ(LevelStars::Best(4), c.best) << c.left;
    EXPECT_EQ(PlayerPrefs::GetInt("BestStars4"), c.best) << c.left;
  }
  // The key carries the level number itself, 4, and not an index one lower.
  EXPECT_FALSE(PlayerPrefs::HasKey("BestStars3"));
}

// With no manager or economy the panel must get through its first frame without paying or
// recording stars.
TEST_F(LevelCompleteTest, UnsetReferencesAreSkipped) {
  GameObject::Create("Bare")->AddComponent<LevelComplete>();
  engine.Tick(1.0 / 60.0);
  EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
  EXPECT_FALSE(PlayerPrefs::HasKey(LevelStars::Key(0)));
}

// The panel pictures the vehicle driven, by its number from 1; a number that names no
// vehicle of the line-up hides the picture rather than showing another.
TEST_F(ResultPanelFixture, ThePanelPicturesTheVehicleDrivenOrNone) {
  GameObject* holder = GameObject::Create("Panel");
  holder->SetActive(false);
  auto* shows = holder->AddComponent<DrivenVehiclePicture>();
  shows->picture = GameObject::Create("Picture", holder)->AddComponent<Image>();
  shows->manager = manager;
  shows->pictures = {"hatch", "pickup"};
  // Numbers 1 and 2 map to list positions 0 and 1. The others fall just past the end, at zero and
  // below it.
  struct Case {
    int vehicle;
    const char* sprite;
    bool shown;
  } cases[] = {{1, "hatch", true}, {2, "pickup", true}, {3, "", false}, {0, "", false}, {-1, "", false}};
  for (const Case& c : cases) {
    manager->vehicleNo = c.vehicle;
    // No tick follows, so the picture must be chosen during activation itself. That is why the
    // holder is closed again after each case.
    holder->SetActive(true);
    EXPECT_EQ(shows->picture->sprite(), c.sprite) << c.vehicle;
    EXPECT_EQ(shows->picture->enabled(), c.shown) << c.vehicle;
    holder->SetActive(false);
  }
}

}  // namespace
}  // namespace kl::test
