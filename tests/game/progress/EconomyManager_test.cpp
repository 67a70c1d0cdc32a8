// The economy singleton: find-or-create in real scenes, the test-mode seed, and a
// payment made through a manager that has not reached its first frame yet.
#include "game/progress/EconomyManager.h"

#include "game/ads/ids/GlobalIds.h"
#include "game/keys/PrefKeys.h"
#include "tests/game/ads/AdsFixture.h"

namespace kl::test {
namespace {

class EconomyManagerTest : public AdsFixture {
 protected:
  // Garage is the scene with a placed manager; the tests load Selection where Instance has to
  // create one.
  EconomyManagerTest() {
    Register("Garage", [] {
      PlaceEconomy();
    });
  }
  // The flag is static and would otherwise leak into the next test.
  ~EconomyManagerTest() override { GlobalIds::testMode = false; }
};

TEST_F(EconomyManagerTest, InstanceFindsTheScenesManagerOrCreatesOneThatLivesWithItsScene) {
  engine.LoadSceneImmediately("Garage");
  EconomyManager* placed = FindObjectOfType<EconomyManager>();
  EXPECT_EQ(EconomyManager::Instance(), placed);
  // Objects created by Instance carry this name, so a count of 0 shows that the placed manager was
  // used and nothing was added.
  EXPECT_EQ(ObjectsNamed("Economy Manager"), 0u);

  engine.LoadScene("Selection");
  Frame();
  EconomyManager* created = EconomyManager::Instance();
  EXPECT_NE(created, nullptr);
  EXPECT_EQ(EconomyManager::Instance(), created);
  EXPECT_EQ(ObjectsNamed("Economy Manager"), 1u);

  // The Ref turns false once its object is destroyed, whereas a raw pointer would dangle after the
  // scene load.
  Ref<EconomyManager> old = created;
  engine.LoadScene("Game Play");
  Frame();
  EXPECT_FALSE(old) << "not kept across scene loads";
  EXPECT_EQ(ObjectsNamed("Economy Manager"), 0u);
  EconomyManager::Instance();
  EXPECT_EQ(ObjectsNamed("Economy Manager"), 1u);
}

TEST_F(EconomyManagerTest, StartLoadsTheStoredCountersAndShowsThem) {
  PlayerPrefs::SetInt(keys::Cash, 1200);
  PlayerPrefs::SetInt(keys::Star, 3);
  engine.LoadSceneImmediately("Garage");
  // The stored counters are loaded in the manager's first frame, so the fields are read only after
  // it.
  Frame();
  EconomyManager* economy = EconomyManager::Instance();
  EXPECT_EQ(economy->Earning, 1200);
  EXPECT_EQ(economy->Star, 3);
  EXPECT_EQ(economy->EarningText->text(), "1200");
  economy->AddEarning(300);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::Cash), 1500);
  EXPECT_EQ(economy->EarningText->text(), "1500");
}

// The seed replaces the stored Cash of 5 with 30500, and adding 500 gives 31000. The manager of
// the next scene seeds again, which drops the 500 and returns to 30500. Star has no seed and keeps
// its stored 7.
TEST_F(EconomyManagerTest, TestModeSeedsThreeBalancesOnEveryNewManagerAndKeepsStar) {
  GlobalIds::testMode = true;
  PlayerPrefs::SetInt(keys::Cash, 5);
  PlayerPrefs::SetInt(keys::Star, 7);
  engine.LoadSceneImmediately("Garage");
  Frame();
  EconomyManager::Instance()->AddEarning(500);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::Cash), 31000);

  engine.LoadScene("Selection");
  Frame();
  EconomyManager* fresh = EconomyManager::Instance();
  Frame();
  EXPECT_EQ(fresh->Earning, 30500) << "a new manager seeds again";
  EXPECT_EQ(fresh->Gold, 35600);
  EXPECT_EQ(fresh->Points, 54700);
  EXPECT_EQ(fresh->Star, 7);
}

// AddEarning has to load or seed the balances itself when it runs before the first frame: 1000 +
// 250 = 1250, or 30500 + 250 = 30750 in test mode.
TEST_F(EconomyManagerTest, APaymentBeforeTheFirstFrameAddsToTheStoredBalance) {
  for (bool testMode : {false, true}) {
    SCOPED_TRACE(testMode);
    GlobalIds::testMode = testMode;
    PlayerPrefs::SetInt(keys::Cash, 1000);
    PlayerPrefs::SetInt(keys::Gold, 40);
    // Loading the scene again drops the manager of the previous pass, so each mode starts with a
    // new one.
    engine.LoadSceneImmediately("Selection");
    EconomyManager::Instance()->AddEarning(250);
    const int expected = testMode ? 30750 : 1250;
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Cash), expected);
    // The first frame must not set the balances up a second time; a repeated seed would put
    // Earning back to 30500 and lose the payment.
    Frame();
    EXPECT_EQ(EconomyManager::Instance()->Earning, expected);
    EXPECT_EQ(EconomyManager::Instance()->Gold, testMode ? 35600 : 40);
  }
}

}  // namespace
}  // namespace kl::test
