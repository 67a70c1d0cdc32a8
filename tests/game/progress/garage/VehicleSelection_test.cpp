// The garage's components on a small hand-built scene: a real engine, the in-memory
// preferences store and a real save file in a temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/frontend/Dialogue.h"
#include "game/progress/GameEconomy.h"
#include "game/progress/catalogue/SaveLoadVehiclesData.h"
#include "game/progress/garage/StoreManager.h"
#include "game/progress/catalogue/VehicleData.h"
#include "game/progress/garage/VehicleDetail.h"
#include "game/progress/garage/VehicleSelection.h"
#include "game/progress/garage/VehicleUnlock.h"
#include "game/progress/garage/VehicleUpgrade.h"
#include "game/progress/catalogue/VehiclesFile.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PlayerPrefs.h"
#include "game/keys/PrefKeys.h"
#include "game/progress/catalogue/PurchaseIntent.h"
#include <sqlite3.h>
#include "platform/storage/PosixFileOps.h"
#include <cerrno>
#include "tests/game/progress/catalogue/CatalogueFixture.h"
#include "tests/support/SceneTest.h"

namespace kl {
namespace {

using test::Record;

// Fixture that builds the garage scene and keeps pointers to its parts. A test first seeds
// PlayerPrefs and, if needed, the save file, then calls Build, because the balance and the records
// are loaded when the scene starts. After that it calls the components directly or presses keys
// through Key, and compares three places: the components in memory, PlayerPrefs and the save file.
class Garage : public test::SceneTest {
 protected:
  Garage() {
    // The input state is reached statically, not owned by the fixture, so a key left pressed would
    // carry over to the next test. It is reset here and again in the destructor.
    InputState::Main().Reset();
    // The folder is static too. It has to point at the temporary folder before Build, since the
    // scene's SaveLoadVehiclesData reads from it on start.
    SaveLoadVehiclesData::SetFolder(dir.Path());
    engine.SetInputHook([this] { InputState::Main().BeginFrame(engine.unscaledDeltaTime()); });
  }
  ~Garage() override {
    SaveLoadVehiclesData::SetFolder({});
    InputState::Main().Reset();
  }

  // Panels start hidden, so a panel found active later was opened by one of the components under
  // test.
  static Dialogue* MakePanel(GameObject* parent, const std::string& name) {
    GameObject* o = GameObject::Create(name, parent);
    auto* d = o->AddComponent<Dialogue>();
    o->SetActive(false);
    return d;
  }

  // The selection is created before the economy and the catalogue on purpose: only
  // the declared start order can make it see their loaded values.
  void Build(std::vector<VehicleInfo> records, int first = 0) {
    // The lambda copies records and first, because Build's parameters are gone once it returns.
    // Tests that loop call Build again under the same scene name and count on the newest records
    // being used.
    engine.RegisterScene({"Garage", [this, records, first] {
      garage = GameObject::Create("Vehicle Selection");
      selection = garage->AddComponent<VehicleSelection>();
      unlock = garage->AddComponent<VehicleUnlock>();
      upgrade = garage->AddComponent<VehicleUpgrade>();
      economy = garage->AddComponent<GameEconomy>();
      store = garage->AddComponent<StoreManager>();
      GameObject* vehicles = GameObject::Create("Vehicles");
      for (size_t i = 0; i < records.size(); ++i) {
        GameObject* v = GameObject::Create("Vehicle " + std::to_string(i + 1), vehicles);
        auto* data = v->AddComponent<VehicleData>();
        // Each vehicle gets its own copy of the record, so a purchase changes the scene's vehicle
        // and not the list the scene was built from.
        data->info = std::make_shared<VehicleInfo>(records[i]);
        selection->Vehicles.emplace_back(v);
      }
      vehicles->AddComponent<SaveLoadVehiclesData>()->VehiclesParent = vehicles;
      GameObject* detailObject = GameObject::Create("Detail");
      detail = detailObject->AddComponent<VehicleDetail>();
      detail->VehicleNameText = GameObject::Create("Name", detailObject)->AddComponent<Text>();
      detail->VehiclePriceText = GameObject::Create("Price", detailObject)->AddComponent<Text>();
      selection->vehicleDetail = detail;
      selection->gameEconomy = economy;
      selection->selectedVehicle = first;
      selection->leftButton = left = GameObject::Create("Left");
      selection->rightButton = right = GameObject::Create("Right");
      selection->Lock = lock = GameObject::Create("Lock");
      selection->BuyButton = buy = GameObject::Create("Buy");
      selection->mainMenu = mainMenu = GameObject::Create("Main Menu");
      selection->levelSelection = levels = GameObject::Create("Level Selection");
      mainMenu->SetActive(false);
      levels->SetActive(false);
      unlock->InsufficentCashDialogue = (noCash = MakePanel(nullptr, "No Cash"))->gameObject();
      unlock->UnlockVehicleConfirmationDialogue = (confirmBuy = MakePanel(nullptr, "Confirm Buy"))->gameObject();
      upgrade->InsufficentGoldDialogue = (noGold = MakePanel(nullptr, "No Gold"))->gameObject();
      upgrade->UpgradekVehicleConfirmationDialogue = (confirmUp = MakePanel(nullptr, "Confirm Up"))->gameObject();
      upgrade->UnlockVehicleDialogue = (buyFirst = MakePanel(nullptr, "Buy First"))->gameObject();
      store->gameEconomy = economy;
      // The unlock and the gold store share this one panel. A test that goes through both must
      // hide it in between, or it can't tell which of them opened it.
      store->InsufficientCashDialogue = noCash->gameObject();
      notSaved = MakePanel(nullptr, "Data Not Saved");
      // Only the selection and the store are handed this panel, yet a failed save through the
      // unlock or upgrade confirmation is expected to open it as well.
      selection->DataNotSavedDialogue = store->DataNotSavedDialogue = notSaved->gameObject();
    }});
    // The load runs the builder and the frame after it lets the scene settle. From here on the
    // tests expect the balances loaded, the save file read and the first vehicle on screen.
    engine.LoadSceneImmediately("Garage");
    Frame();
  }
  // The press and the release each get a frame of their own. Without the first the press would
  // never be seen, and without the second two calls in a row for the same key could look like one
  // long press.
  void Key(const char* name) {
    InputState::Main().PressKey(name);
    Frame();
    InputState::Main().ReleaseKey(name);
    Frame();
  }
  // The index counts from zero, while the object names and the number stored under "Vehicle" count
  // from one: Data(1) is "Vehicle 2".
  VehicleData* Data(int i) const { return selection->Vehicles[static_cast<size_t>(i)]->GetComponent<VehicleData>(); }
  static bool Shown(const Dialogue* d) { return d->gameObject()->activeSelf(); }
  // Reads the file anew on each call, so it shows what reached the disk and not what the
  // components hold. With no save file the list is empty, which the failure tests use as proof
  // that nothing was written.
  std::vector<VehicleInfo> Saved() const { return VehiclesFile(dir.Path()).Load().records; }

  testing::TempDir dir;
  // Build assigns all the pointers from here down, so after a second Build they refer to the new
  // scene. Don't keep copies of them across builds.
  GameObject *garage = nullptr, *left = nullptr, *right = nullptr, *lock = nullptr, *buy = nullptr;
  GameObject *mainMenu = nullptr, *levels = nullptr;
  VehicleSelection* selection = nullptr;
  VehicleUnlock* unlock = nullptr;
  VehicleUpgrade* upgrade = nullptr;
  GameEconomy* economy = nullptr;
  StoreManager* store = nullptr;
  VehicleDetail* detail = nullptr;
  Dialogue *noCash = nullptr, *confirmBuy = nullptr, *noGold = nullptr, *confirmUp = nullptr, *buyFirst = nullptr;
  Dialogue* notSaved = nullptr;
};

// Index 0 is owned and index 1 is locked at 5000, so Build(TwoCars(), 1) opens on the vehicle that
// can be bought.
std::vector<VehicleInfo> TwoCars() { return {Record("Jeep", 0, false), Record("Truck", 5000, true)}; }

// The scene says "Truck" and the file says "Saved Truck", so the name on screen tells which of the
// two the selection saw when it started.
TEST_F(Garage, FirstScreenSeesTheLoadedCashAndTheSaveFileRecords) {
  PlayerPrefs::SetInt("Cash", 6000);
  std::vector<VehicleInfo> onDisk = TwoCars();
  onDisk[1].VehicleName = "Saved Truck";
  ASSERT_TRUE(VehiclesFile(dir.Path()).Save(onDisk));
  Build(TwoCars(), 1);
  EXPECT_EQ(detail->VehicleNameText->text(), "Saved Truck");
  EXPECT_EQ(detail->VehiclePriceText->text(), "5000");
  EXPECT_TRUE(lock->activeSelf());
  EXPECT_TRUE(buy->activeSelf());  // 5000 < 6000, as loaded before the selection started
}

// The four balance rules differ: strictly less for the buy button, at least for the
// two confirmations and the gold store.
TEST_F(Garage, BalanceRulesSideBySide) {
  // Every price in this test is 100, and the balances sit just below, on and just above it. At 100
  // the buy button stays hidden because 100 < 100 is false, while the other three accept 100 >=
  // 100.
  struct Case {
    int balance;
    bool buyButton, unlockOffered, upgradeOffered, goldBought;
  } cases[] = {
      {99, false, false, false, false},
      {100, false, true, true, true},
      {101, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    // Closing empties the in-memory store, so each round starts with nothing but the two balances
    // set below.
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("Cash", c.balance);
    PlayerPrefs::SetInt("Gold", c.balance);
    VehicleInfo locked = Record("Truck", 100, true);
    VehicleInfo owned = Record("Jeep", 0, false);
    owned.UpgradePrice = 100;
    Build({locked, owned});
    EXPECT_EQ(buy->activeSelf(), c.buyButton);
    // This only makes the offer. Nothing is charged until the confirmation, so the cash is still
    // c.balance when BuyGold runs further down.
    unlock->UnlockVehicle(Data(0));
    EXPECT_EQ(Shown(confirmBuy), c.unlockOffered);
    EXPECT_EQ(Shown(noCash), !c.unlockOffered);
    upgrade->UpgradeVehicle(Data(1));
    EXPECT_EQ(Shown(confirmUp), c.upgradeOffered);
    EXPECT_EQ(Shown(noGold), !c.upgradeOffered);
    // With a balance of 99 the refused unlock has already opened this panel. It is hidden so that
    // the last check speaks for the gold store alone.
    noCash->gameObject()->SetActive(false);
    store->BuyGold(100);
    // 100 cash buys 1 gold, so a balance of 101 ends with 102 gold, and 99 stays at 99.
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), c.balance + (c.goldBought ? 1 : 0));
    EXPECT_EQ(Shown(noCash), !c.goldBought);
  }
}

// The price comes off once: 7000 - 5000 = 2000. The buy button needs no confirmation, so one call
// unlocks, charges, saves and refreshes the lock and the button.
TEST_F(Garage, BuyButtonUnlocksChargesAndSavesThenNextGoesOn) {
  PlayerPrefs::SetInt("Cash", 7000);
  test::CapturedLog log;
  Build(TwoCars());
  selection->RightArrowButtonFunction();
  ASSERT_TRUE(buy->activeSelf());
  selection->Next();  // locked: nothing
  EXPECT_FALSE(PlayerPrefs::HasKey("Vehicle"));
  EXPECT_TRUE(garage->activeSelf());
  selection->BuyVehicle();
  EXPECT_EQ(log.Count("Purchased"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2000);
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_FALSE(buy->activeSelf());
  // Stops the test before Saved()[1] is read from a list that is too short. Both vehicles are
  // written, not just the one bought.
  ASSERT_EQ(Saved().size(), 2u);
  EXPECT_FALSE(Saved()[1].VehicleLocked);
  selection->BuyVehicle();  // already bought
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2000);
  selection->Next();
  // The second vehicle has index 1 and is stored as 2.
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle"), 2);
  EXPECT_FALSE(garage->activeSelf());
  EXPECT_TRUE(levels->activeSelf());
}

// The economy loaded 7000 at the start, and the direct write to PlayerPrefs doesn't go through it.
// A purchase decided on the loaded figure would pass, so the stored 1000 has to be what counts
// against the price of 5000.
TEST_F(Garage, BuyButtonWithCashSpentElsewhereUnlocksNothing) {
  PlayerPrefs::SetInt("Cash", 7000);
  test::CapturedLog log;
  Build(TwoCars(), 1);
  PlayerPrefs::SetInt("Cash", 1000);  // another economy component spent it
  selection->BuyVehicle();
  EXPECT_TRUE(Data(1)->info->VehicleLocked);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 1000);
  EXPECT_EQ(log.Count("Purchased"), 0);
}

// A balance equal to the price is enough here, and 5000 - 5000 leaves 0. Confirming also clears
// the pending vehicle, which is what makes a second tap harmless.
TEST_F(Garage, UnlockConfirmationChargesOnceAndOnlyWhenPaid) {
  PlayerPrefs::SetInt("Cash", 5000);
  Build(TwoCars(), 1);
  unlock->UnlockVehicle(Data(1));
  ASSERT_TRUE(Shown(confirmBuy));
  EXPECT_EQ(unlock->pendingVehicle(), Data(1));
  unlock->UnlockVehicleConfirmed();
  EXPECT_FALSE(Data(1)->info->VehicleLocked);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
  EXPECT_FALSE(lock->activeSelf());  // the garage was refreshed
  EXPECT_FALSE(Saved()[1].VehicleLocked);
  EXPECT_EQ(unlock->pendingVehicle(), nullptr);
  // The cash is refilled so that a second charge would be affordable. If the balance stays at
  // 5000, the tap was ignored and not merely refused for lack of money.
  PlayerPrefs::SetInt("Cash", 5000);
  unlock->UnlockVehicleConfirmed();  // a second tap
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 5000);
}

// The offer is made at 5000 and confirmed at 4999, so the balance must be checked again at the
// confirmation. A refusal drops the pending vehicle too, and a later try needs a new offer.
TEST_F(Garage, UnlockConfirmationAfterTheBalanceDroppedRefuses) {
  PlayerPrefs::SetInt("Cash", 5000);
  Build(TwoCars(), 1);
  unlock->UnlockVehicle(Data(1));
  PlayerPrefs::SetInt("Cash", 4999);
  unlock->UnlockVehicleConfirmed();
  EXPECT_TRUE(Data(1)->info->VehicleLocked);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 4999);
  EXPECT_TRUE(Shown(noCash));
  EXPECT_TRUE(Saved().empty());  // nothing was saved
  EXPECT_EQ(unlock->pendingVehicle(), nullptr);
}

// 12000 would cover the price twice. A second charge would therefore show as 2000 instead of 7000.
TEST_F(Garage, UnlockConfirmationAfterTheBuyButtonDoesNotChargeAgain) {
  PlayerPrefs::SetInt("Cash", 12000);
  Build(TwoCars(), 1);
  unlock->UnlockVehicle(Data(1));
  selection->BuyVehicle();
  unlock->UnlockVehicleConfirmed();
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 7000);
}

// A step costs 100 gold here, so four steps take 1000 down to 600. SpeedBar goes 40, 60, 80, 100
// and then stays, since 120 would pass the top, but the fourth step is still counted and paid for.
TEST_F(Garage, UpgradesFourTimesAndTheFifthDoesNothing) {
  PlayerPrefs::SetInt("Gold", 1000);
  Build(TwoCars());
  for (int i = 0; i < 4; ++i) {
    upgrade->UpgradeVehicle(Data(0));
    ASSERT_TRUE(Shown(confirmUp));
    // The test confirms by calling the method, not through the panel, so it hides the panel
    // itself. Otherwise the check in the next round would pass on the old offer.
    confirmUp->gameObject()->SetActive(false);
    upgrade->UpgradeVehicleConfirmed();
  }
  EXPECT_EQ(Data(0)->info->UpgradeNo, 4);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 600);
  EXPECT_EQ(Data(0)->info->SpeedBar, 40 + 3 * 20);  // the fourth step would pass 100
  EXPECT_EQ(Saved()[0].UpgradeNo, 4);
  // With four steps done there is no offer at all: neither panel opens and no vehicle is left
  // pending, although 600 gold would pay for another step.
  upgrade->UpgradeVehicle(Data(0));
  EXPECT_FALSE(Shown(confirmUp));
  EXPECT_FALSE(Shown(noGold));
  EXPECT_EQ(upgrade->pendingVehicle(), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 600);
}

// The 150 gold pays for one step and leaves 50. The second tap finds nothing pending, and a new
// offer at 50 is refused. An offer made at 100 is then refused at the confirmation because only 99
// is left.
TEST_F(Garage, UpgradeConfirmationChargesOnceAndOnlyWhenPaid) {
  PlayerPrefs::SetInt("Gold", 150);
  Build(TwoCars());
  upgrade->UpgradeVehicle(Data(0));
  upgrade->UpgradeVehicleConfirmed();
  upgrade->UpgradeVehicleConfirmed();  // a second tap
  EXPECT_EQ(Data(0)->info->UpgradeNo, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 50);
  upgrade->UpgradeVehicle(Data(0));
  EXPECT_TRUE(Shown(noGold));
  PlayerPrefs::SetInt("Gold", 100);
  upgrade->UpgradeVehicle(Data(0));
  PlayerPrefs::SetInt("Gold", 99);  // spent since the offer
  // The panel is still open from the refused offer at 50 gold, so it is hidden to make the final
  // check prove a second refusal.
  noGold->gameObject()->SetActive(false);
  upgrade->UpgradeVehicleConfirmed();
  EXPECT_EQ(Data(0)->info->UpgradeNo, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 99);
  EXPECT_TRUE(Shown(noGold));
}

// Gold is plentiful, so only the lock can be the reason for the refusal. No vehicle becomes
// pending, and the confirmation that follows has nothing to charge for.
TEST_F(Garage, UpgradeOfALockedVehicleAsksToBuyItFirst) {
  PlayerPrefs::SetInt("Gold", 1000);
  Build(TwoCars());
  upgrade->UpgradeVehicle(Data(1));
  EXPECT_TRUE(Shown(buyFirst));
  EXPECT_FALSE(Shown(confirmUp));
  upgrade->UpgradeVehicleConfirmed();
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 1000);
}

// A bar that a step would carry past 100 keeps its value instead of being cut to 100: SpeedBar at
// 85 would reach 105, so it stays at 85. The step is still counted, and the 100 gold is spent.
TEST_F(Garage, UpgradeWithEveryBarTooHighStillCountsAndCharges) {
  PlayerPrefs::SetInt("Gold", 100);
  VehicleInfo maxed = Record("Jeep", 0, false);
  maxed.SpeedBar = maxed.BrakeBar = 85;
  maxed.HandlingBar = maxed.TorqueBar = 90;
  maxed.AccelerationBar = 95;
  Build({maxed});
  upgrade->UpgradeVehicle(Data(0));
  upgrade->UpgradeVehicleConfirmed();
  const VehicleInfo& after = *Data(0)->info;
  EXPECT_EQ(after.UpgradeNo, 1);
  EXPECT_EQ(after.SpeedBar, 85);
  EXPECT_EQ(after.AccelerationBar, 95);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 0);
}

// Gold is the amount divided by 100 with the remainder dropped, while the cash falls by the full
// amount. So 250 leaves 750 cash and gives 2 gold, and 99 leaves 901 and gives none.
TEST_F(Garage, GoldStoreChargesTheWholeAmount) {
  struct Case {
    int amount, gold;
  } cases[] = {{250, 2}, {99, 0}, {100, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("Cash", 1000);
    Build(TwoCars());
    store->BuyGold(c.amount);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 1000 - c.amount);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), c.gold);
  }
}

// As with the buy button, the stored 100 decides and not the 1000 loaded at the start. The request
// for 500 is refused whole, and the 1 gold that 100 cash could buy isn't given instead.
TEST_F(Garage, GoldStoreGivesNothingForCashSpentElsewhere) {
  PlayerPrefs::SetInt("Cash", 1000);
  Build(TwoCars());
  PlayerPrefs::SetInt("Cash", 100);
  store->BuyGold(500);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 100);
  EXPECT_TRUE(Shown(noCash));
}

// Each purchase through the garage's three doors, with the save file unwritable: the
// player keeps the money, the vehicle stays as it was on screen, and a panel says so.
TEST_F(Garage, PurchaseWhoseSaveFailsKeepsTheMoneyAndTheVehicleAsItWas) {
  enum Door { BuyButton, UnlockConfirm, UpgradeConfirm };
  for (Door door : {BuyButton, UnlockConfirm, UpgradeConfirm}) {
    SCOPED_TRACE(door);
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("Cash", 9000);
    PlayerPrefs::SetInt("Gold", 500);
    // An upgrade needs an owned vehicle and the other two doors a locked one, so the opening index
    // depends on the door. The same difference decides whether the lock is expected on screen at
    // the end.
    Build(TwoCars(), door == UpgradeConfirm ? 0 : 1);
    test::TestOps full;
    full.halfThenFull = true;
    // Set after Build so that only the purchase meets the failing operations. The pointer refers
    // to a local of this round and must be taken away again before the round ends.
    SaveLoadVehiclesData::SetFileOps(&full);
    // A copy of the record itself, not of the shared pointer. Otherwise the comparison below would
    // compare the record with itself.
    const VehicleInfo before = *selection->Vehicle->info;
    switch (door) {
      case BuyButton:
        selection->BuyVehicle();
        break;
      case UnlockConfirm:
        unlock->UnlockVehicle(Data(1));
        unlock->UnlockVehicleConfirmed();
        break;
      case UpgradeConfirm:
        upgrade->UpgradeVehicle(Data(0));
        upgrade->UpgradeVehicleConfirmed();
        break;
    }
    SaveLoadVehiclesData::SetFileOps(nullptr);
    EXPECT_EQ(*selection->Vehicle->info, before);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 9000);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 500);
    // The economy holds its own copy of both balances, so a refund has to reach it as well as
    // PlayerPrefs.
    EXPECT_EQ(economy->Earning, 9000);
    EXPECT_EQ(economy->Gold, 500);
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::GaragePurchase));
    EXPECT_TRUE(Shown(notSaved));
    EXPECT_EQ(lock->activeSelf(), door != UpgradeConfirm);
    EXPECT_TRUE(Saved().empty());
  }
}

// The preferences file refusing the charge: nothing is bought, saved or charged.
TEST_F(Garage, PurchaseWhosePreferencesAreRefusedChangesNothing) {
  // A real file is needed here, because a second SQLite connection can lock a file but not the
  // in-memory store.
  ASSERT_TRUE(PlayerPrefs::Open(dir.Path() / "prefs.sqlite"));
  PlayerPrefs::SetInt("Cash", 9000);
  PlayerPrefs::SetInt("Gold", 500);
  Build(TwoCars(), 1);
  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open((dir.Path() / "prefs.sqlite").c_str(), &blocker), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once and holds it until the ROLLBACK. Until then
  // no other connection can commit a write to the file.
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  selection->BuyVehicle();
  EXPECT_TRUE(Data(1)->info->VehicleLocked);
  EXPECT_TRUE(Shown(notSaved));
  // Hidden so that the gold store has to open it again by its own refusal.
  notSaved->gameObject()->SetActive(false);
  store->BuyGold(1000);
  EXPECT_TRUE(Shown(notSaved));
  sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 9000);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 500);
  EXPECT_EQ(economy->Earning, 9000);
  EXPECT_TRUE(Saved().empty());
  // Reopening reads the values back from the file, so a charge that was undone only in memory
  // would show up here.
  ASSERT_TRUE(PlayerPrefs::Close());
  ASSERT_TRUE(PlayerPrefs::Open(dir.Path() / "prefs.sqlite"));
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 9000);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 500);
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::GaragePurchase));
}

// The save failing and the preferences locked by then: the refund holds for the run, the
// charge and the open intent on disk are reported lost at close (a headless run exits 1),
// and the next start settles them against the save file.
TEST_F(Garage, PurchaseWhoseSettlingIsRefusedIsReportedAtCloseAndSettledNextStart) {
  const std::filesystem::path prefs = dir.Path() / "prefs.sqlite";
  ASSERT_TRUE(PlayerPrefs::Open(prefs));
  PlayerPrefs::SetInt("Cash", 9000);
  Build(TwoCars(), 1);
  // Takes the lock inside the first write of the save. By then the charge and the intent have been
  // stored, so what the lock blocks is the refund that follows the failed save.
  struct LockThenFull : test::TestOps {
    std::filesystem::path prefs;
    sqlite3* blocker = nullptr;
    ssize_t Write(int, const void*, std::size_t) override {
      // Write may be called more than once, but the lock must be taken only once, or the first
      // connection would be lost and never closed.
      if (!blocker) {
        sqlite3_open(prefs.c_str(), &blocker);
        sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      }
      errno = ENOSPC;
      return -1;
    }
  } ops;
  ops.prefs = prefs;
  SaveLoadVehiclesData::SetFileOps(&ops);
  selection->BuyVehicle();
  SaveLoadVehiclesData::SetFileOps(nullptr);
  // Proves that the save did reach Write. Without it the lock would never have been taken and the
  // checks below would mean nothing.
  ASSERT_NE(ops.blocker, nullptr);
  EXPECT_TRUE(Shown(notSaved));
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 9000);
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::GaragePurchase));
  EXPECT_FALSE(PlayerPrefs::Close());
  // The lock is released only after Close has reported the loss. Released earlier, it could have
  // let the refund through.
  sqlite3_exec(ops.blocker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(ops.blocker);

  ASSERT_TRUE(PlayerPrefs::Open(prefs));
  // The file still holds the charged balance, 9000 - 5000 = 4000, and the open intent. The start
  // below finds no saved truck, so it gives the 5000 back and clears the intent.
  EXPECT_TRUE(PlayerPrefs::HasKey(keys::GaragePurchase));
  Build(TwoCars());
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 9000);
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::GaragePurchase));
}

// A purchase cut short by a crash, found open when the garage starts: kept when the
// save file holds it, refunded when it does not; the garage shows the settled balance.
TEST_F(Garage, PurchaseLeftOpenByACrashIsSettledWhenTheGarageStarts) {
  // In the intent the number after the action is the vehicle's index from zero, and the one after
  // the currency is the price. An unlock missing from the file gives 1000 + 5000 = 6000 cash, and
  // a missing upgrade gives 50 + 100 = 150 gold. Index 7 doesn't exist among two vehicles, so it
  // is refunded too.
  struct Case {
    const char* what;
    const char* intent;
    bool inFile;
    int cash, gold;
  } cases[] = {
      {"bought and saved", "Unlock 1 Cash 5000 0", true, 1000, 50},
      {"bought, not saved", "Unlock 1 Cash 5000 0", false, 6000, 50},
      {"upgraded and saved", "Upgrade 0 Gold 100 0", true, 1000, 50},
      {"upgraded, not saved", "Upgrade 0 Gold 100 0", false, 1000, 150},
      {"a vehicle the garage lacks", "Unlock 7 Cash 5000 0", false, 6000, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::Close();
    std::filesystem::remove(VehiclesFile(dir.Path()).Path());
    PlayerPrefs::SetInt("Cash", 1000);  // as charged
    PlayerPrefs::SetInt("Gold", 50);
    PlayerPrefs::SetString(keys::GaragePurchase, c.intent);
    std::vector<VehicleInfo> onDisk = TwoCars();
    // Both changes are written together, so the same file can confirm either the unlock or the
    // upgrade.
    if (c.inFile) {
      onDisk[1].VehicleLocked = false;
      onDisk[0].UpgradeNo = 1;
    }
    ASSERT_TRUE(VehiclesFile(dir.Path()).Save(onDisk));
    Build(TwoCars());
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::GaragePurchase));
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), c.cash);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), c.gold);
    EXPECT_EQ(economy->Earning, c.cash) << "the economy started after the settling";
    // Settled once: a second start changes nothing.
    Build(TwoCars());
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), c.cash);
  }
}

// The real file system, with the n-th call of any kind failing as a dying disk would.
class NthCallFails : public PosixFileOps {
 public:
  // n counts from zero over all kinds of call together, so 0 fails the first call whatever it is.
  explicit NthCallFails(int n) : n_(n) {}
  int calls = 0;
  bool failed = false;

  int Open(const char* path, int flags, mode_t mode) override { return Next() ? Fail() : PosixFileOps::Open(path, flags, mode); }
  ssize_t Read(int fd, void* buffer, std::size_t size) override { return Next() ? Fail() : PosixFileOps::Read(fd, buffer, size); }
  ssize_t Write(int fd, const void* data, std::size_t size) override { return Next() ? Fail() : PosixFileOps::Write(fd, data, size); }
  int Fsync(int fd) override { return Next() ? Fail() : PosixFileOps::Fsync(fd); }
  int Close(int fd) override {
    bool fail = Next();
    int result = PosixFileOps::Close(fd);  // the descriptor goes either way, as on Linux
    return fail ? Fail() : result;
  }
  int Rename(const char* from, const char* to) override { return Next() ? Fail() : PosixFileOps::Rename(from, to); }
  int Link(const char* existing, const char* created) override { return Next() ? Fail() : PosixFileOps::Link(existing, created); }
  int Unlink(const char* path) override { return Next() ? Fail() : PosixFileOps::Unlink(path); }

 private:
  // The comparison uses the count before this call is added, so exactly one call fails and all
  // later ones work again. The failed flag tells the test whether the purchase got as far as call
  // n.
  bool Next() {
    if (calls++ != n_) return false;
    failed = true;
    return true;
  }
  // Returns -1 with errno set, the way a failing system call reports itself.
  static int Fail() {
    errno = EIO;
    return -1;
  }
  int n_;
};

// Every file call of a purchase, failed in turn: whatever fails, the player ends with
// the vehicle and without the money or with neither, in this run and after a restart.
TEST_F(Garage, PurchaseIsAllOrNothingWhicheverFileCallFails) {
  int failures = 0;
  // The loop has no fixed end, because the number of file calls isn't written down here. If a
  // purchase makes k calls, rounds 0 to k - 1 each fail one, and round k fails none and leaves the
  // loop.
  for (int n = 0;; ++n) {
    SCOPED_TRACE(n);
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    ASSERT_TRUE(VehiclesFile(dir.Path()).Save(TwoCars()));  // a backup is kept from here on
    PlayerPrefs::SetInt("Cash", 9000);
    Build(TwoCars(), 1);
    // Created after Build, so the calls that load the scene aren't counted and n refers to the
    // purchase alone.
    NthCallFails ops(n);
    SaveLoadVehiclesData::SetFileOps(&ops);
    selection->BuyVehicle();
    SaveLoadVehiclesData::SetFileOps(nullptr);
    if (!ops.failed) break;  // past the last call: the purchase went through untouched
    ++failures;

    // Either outcome is allowed, as some failures may come when the save already holds. What
    // matters is that the balance, the panel and the reloaded vehicle all agree with this one
    // answer.
    bool bought = !Data(1)->info->VehicleLocked;
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), bought ? 4000 : 9000);
    EXPECT_EQ(Shown(notSaved), !bought);
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::GaragePurchase));
    // A fresh garage reads what the disk holds: the same answer.
    Build(TwoCars(), 1);
    EXPECT_EQ(!Data(1)->info->VehicleLocked, bought);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), bought ? 4000 : 9000);
  }
  // Guards against a loop that ends at once and tests nothing: at least nine different calls must
  // have failed.
  EXPECT_GT(failures, 8);
}

// 500 cash is worth 5 gold, but the gold already stands at the largest 32-bit int and adding to it
// would overflow. It stays there, and the cash is still charged.
TEST_F(Garage, GoldExchangeSaturatesTheGoldAtTheTop) {
  PlayerPrefs::SetInt("Cash", 1000);
  PlayerPrefs::SetInt("Gold", 2147483647);
  Build(TwoCars());
  store->BuyGold(500);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 2147483647);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 500);
}

// Index 0 is both the first and the last here. The right arrow is hidden as at the end of a longer
// list, but the left one stays visible, and pressing it must not move the index below 0.
TEST_F(Garage, OneVehicleGarageShowsOnlyTheLeftArrowWhichDoesNothing) {
  Build({Record("Jeep", 0, false)});
  EXPECT_TRUE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
  selection->LeftArrowButtonFunction();
  EXPECT_EQ(selection->selectedVehicle, 0);
  EXPECT_TRUE(selection->Vehicles[0]->activeSelf());
}

// The index never wraps: left at 0 stays at 0, and of the last two presses the first moves from 1
// to 2 and the second is ignored.
TEST_F(Garage, ArrowKeysBrowseAndStopAtBothEnds) {
  Build({Record("Jeep", 0, false), Record("Truck", 5000, true), Record("Bus", 9000, true)});
  Key("left");
  EXPECT_EQ(selection->selectedVehicle, 0);
  EXPECT_FALSE(left->activeSelf());
  Key("right");
  EXPECT_EQ(selection->selectedVehicle, 1);
  EXPECT_FALSE(selection->Vehicles[0]->activeSelf());
  EXPECT_TRUE(selection->Vehicles[1]->activeSelf());
  EXPECT_TRUE(left->activeSelf());
  EXPECT_TRUE(right->activeSelf());
  EXPECT_EQ(detail->VehicleNameText->text(), "Truck");
  Key("right");
  Key("right");
  EXPECT_EQ(selection->selectedVehicle, 2);
  EXPECT_FALSE(right->activeSelf());
  EXPECT_TRUE(selection->Vehicles[2]->activeSelf());
}

TEST_F(Garage, ReturnKeyGoesOnWithAnUnlockedVehicleAndBackReturnsToTheMenu) {
  Build(TwoCars());
  Key("return");
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle"), 1);
  EXPECT_TRUE(levels->activeSelf());
  // Going on to the levels has hidden the garage, so it is shown again to make Back's hiding of it
  // visible.
  garage->SetActive(true);
  selection->Back();
  EXPECT_FALSE(garage->activeSelf());
  EXPECT_TRUE(mainMenu->activeSelf());
}

// Index 5 in a list of two leaves Vehicle null, so Next and BuyVehicle have to cope without a
// current vehicle.
TEST_F(Garage, DesignerIndexOutsideTheListShowsNothingAndGoesNowhere) {
  Build(TwoCars(), 5);
  EXPECT_EQ(selection->Vehicle.get(), nullptr);
  EXPECT_FALSE(selection->Vehicles[0]->activeSelf());
  EXPECT_FALSE(lock->activeSelf());
  selection->Next();
  selection->BuyVehicle();
  EXPECT_FALSE(PlayerPrefs::HasKey("Vehicle"));
}

}  // namespace
}  // namespace kl
