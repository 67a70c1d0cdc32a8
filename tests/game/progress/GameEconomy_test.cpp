// The scene economy's arithmetic at the edges of int: every balance stays in 0..INT_MAX.
#include "game/progress/GameEconomy.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/keys/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {
namespace {

class Economy : public ::testing::Test {
 protected:
  Economy() {
    PlayerPrefs::Close();
    engine.RegisterScene({"Garage", [this] {
      economy = GameObject::Create("Economy")->AddComponent<GameEconomy>();
    }});
  }
  ~Economy() override { PlayerPrefs::Close(); }
  void Start() {
    engine.LoadSceneImmediately("Garage");
    engine.Tick(1.0 / 60.0);
  }

  Engine engine;
  GameEconomy* economy = nullptr;
};

TEST_F(Economy, StoredBalancesSaturateAtBothEndsOfTheirRange) {
  struct Case {
    const char* what;
    int stored;
    void (GameEconomy::*change)(int);
    int value;
    int expected;
  } cases[] = {
      {"gold at the top buys more", INT_MAX, &GameEconomy::AddGold, 1, INT_MAX},
      {"cash near the top earns a lot", INT_MAX - 5, &GameEconomy::AddEarning, 100, INT_MAX},
      {"a negative addition stops at 0", 50, &GameEconomy::AddEarning, -80, 0},
      {"the most negative addition", 50, &GameEconomy::AddPoints, INT_MIN, 0},
      {"a negative subtraction stops at the top", INT_MAX - 1, &GameEconomy::SubtractGold, -10, INT_MAX},
      {"subtracting INT_MIN", 7, &GameEconomy::SubtractStar, INT_MIN, INT_MAX},
      {"an exact subtraction leaves 0", 40, &GameEconomy::SubtractEarning, 40, 0},
      {"an over-subtraction is refused", 40, &GameEconomy::SubtractEarning, 41, 40},
      {"subtracting INT_MAX from 0 is refused", 0, &GameEconomy::SubtractPoints, INT_MAX, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::Close();
    for (auto key : {keys::Cash, keys::Gold, keys::Points, keys::Star}) PlayerPrefs::SetInt(key, c.stored);
    Start();
    (economy->*c.change)(c.value);
    int written = 0;
    for (auto key : {keys::Cash, keys::Gold, keys::Points, keys::Star}) {
      if (PlayerPrefs::GetInt(key) != c.stored) written = PlayerPrefs::GetInt(key);
    }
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
  economy->AddTempEarning(INT_MAX);
  EXPECT_EQ(economy->TempEarning, INT_MAX);
  economy->AddTempPoints(5);
  economy->SubtractTempPoints(INT_MIN);
  EXPECT_EQ(economy->TempPoints, INT_MAX);
  economy->AddTempPoints(INT_MIN);
  EXPECT_EQ(economy->TempPoints, 0);
}

}  // namespace
}  // namespace kl
