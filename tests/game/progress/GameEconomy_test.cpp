// The scene economy's arithmetic at the edges of int: every balance stays in 0..INT_MAX.
#include "game/progress/GameEconomy.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/keys/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/SceneTest.h"

namespace kl {
namespace {

// Fixture with one scene whose only object carries the economy under test. A test stores its
// balances first, then calls Start, then works through economy.
class Economy : public test::SceneTest {
 protected:
  Economy() {
    // Runs on each load of Garage and points economy at the newly made component, so later cases
    // don't keep using the one from an earlier load.
    engine.RegisterScene({"Garage", [this] {
      economy = GameObject::Create("Economy")->AddComponent<GameEconomy>();
    }});
  }
  // Loads the scene and runs one frame; economy is null until the first call.
  void Start() {
    engine.LoadSceneImmediately("Garage");
    engine.Tick(1.0 / 60.0);
  }

  GameEconomy* economy = nullptr;
};

TEST_F(Economy, StoredBalancesSaturateAtBothEndsOfTheirRange) {
  struct Case {
    const char* what;
    int stored;
    void (*change)(GameEconomy&, int);
    int value;
    int expected;
  } cases[] = {
      {"gold at the top buys more", INT_MAX, [](GameEconomy& e, int v) { e.AddGold(v); }, 1, INT_MAX},
      {"cash near the top earns a lot", INT_MAX - 5, [](GameEconomy& e, int v) { e.AddEarning(v); }, 100, INT_MAX},
      {"a negative addition stops at 0", 50, [](GameEconomy& e, int v) { e.AddEarning(v); }, -80, 0},
      {"the most negative addition", 50, [](GameEconomy& e, int v) { e.AddPoints(v); }, INT_MIN, 0},
      {"a negative subtraction stops at the top", INT_MAX - 1, [](GameEconomy& e, int v) { e.SubtractGold(v); }, -10, INT_MAX},
      {"subtracting INT_MIN", 7, [](GameEconomy& e, int v) { e.SubtractStar(v); }, INT_MIN, INT_MAX},
      {"an exact subtraction leaves 0", 40, [](GameEconomy& e, int v) { e.SubtractEarning(v); }, 40, 0},
      {"an over-subtraction is refused", 40, [](GameEconomy& e, int v) { e.SubtractEarning(v); }, 41, 40},
      {"subtracting INT_MAX from 0 is refused", 0, [](GameEconomy& e, int v) { e.SubtractPoints(v); }, INT_MAX, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::Close();
    // All four balances get the same number, so the check below can spot the changed one without
    // knowing which key a method writes.
    for (auto key : {keys::Cash, keys::Gold, keys::Points, keys::Star}) PlayerPrefs::SetInt(key, c.stored);
    Start();
    c.change(*economy, c.value);
    int written = 0;
    for (auto key : {keys::Cash, keys::Gold, keys::Points, keys::Star}) {
      if (PlayerPrefs::GetInt(key) != c.stored) written = PlayerPrefs::GetInt(key);
    }
    // A refused or already saturated change, such as 40 minus 41, should leave all four keys as
    // stored, so written keeps its initial 0.
    if (c.expected == c.stored) {
      EXPECT_EQ(written, 0) << "nothing changed";
    } else {
      EXPECT_EQ(written, c.expected);
    }
  }
}

TEST_F(Economy, LevelCountersSaturateToo) {
  Start();
  economy->AddTempEarning(INT_MAX);
  // A plain int sum would overflow here.
  economy->AddTempEarning(INT_MAX);
  EXPECT_EQ(economy->TempEarning, INT_MAX);
  economy->AddTempPoints(5);
  // 5 minus INT_MIN is 2147483653, past INT_MAX, so the counter stops at the top.
  economy->SubtractTempPoints(INT_MIN);
  EXPECT_EQ(economy->TempPoints, INT_MAX);
  // INT_MAX plus INT_MIN is -1, which is raised to 0.
  economy->AddTempPoints(INT_MIN);
  EXPECT_EQ(economy->TempPoints, 0);
}

}  // namespace
}  // namespace kl
