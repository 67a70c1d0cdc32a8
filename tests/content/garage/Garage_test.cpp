// The garage and level selection panels of the real menu scene, driven through their
// buttons, with an in-memory store and the vehicles save file in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/vehicles/VehicleRecords.h"
#include "game/level/cameras/CameraRotate.h"
#include "game/level/cameras/SmoothDamp.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/vehicle/SceneCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleMeasure.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "content/vehicles/Vehicles.h"
#include "content/menu/MenuScene.h"
#include "content/scenes/Scenes.h"
#include "game/progress/GameEconomy.h"
#include "game/progress/catalogue/SaveLoadVehiclesData.h"
#include "game/progress/garage/StoreManager.h"
#include "game/progress/catalogue/VehicleData.h"
#include "game/progress/catalogue/VehiclesFile.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/platform/storage/TempDir.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

// Clicks through the menu scene by object path and checks what the panels show against
// PlayerPrefs, the live vehicle records and the save file on disk. Balances, unlocked levels and
// any old save file have to be in place before OpenGarage or OpenLevels runs, because the scene
// reads them as it opens. The fixture points global services, such as the save folder, the ad
// services and the trace sink, at its own members. The last test builds the vehicles apart from
// the scene, drives them with DriveOnFlatGround and holds the garage's figures to the result.
class GarageScene : public test::SceneTest {
 protected:
  GarageScene() {
    InputState::Main().Reset();
    SaveLoadVehiclesData::SetFolder(dir.Path());
    ads::AdServices::Install(&network.AdMob(), &network.SecondNetwork());
    SetTraceSink([this](std::string_view kind, std::string_view text) {
      trace.push_back(std::string(kind) + ": " + std::string(text));
    });
    SetLogSink([this](LogLevel, std::string_view text) { logs.emplace_back(text); });
    // Input and the simulated ads both advance by the unscaled frame time, so a changed time scale
    // does not slow them.
    engine.SetInputHook([this] {
      InputState::Main().BeginFrame(engine.unscaledDeltaTime());
      network.Advance(engine.unscaledDeltaTime());
    });
    RegisterScenes(engine, {});
    // The first run's settings panel has been dealt with.
    PlayerPrefs::SetString("Controls", "Buttons");
    PlayerPrefs::SetInt("ShowSettingDialogue", 1);
  }
  // The body of a destructor runs before the members are destroyed, so the trace sink and the ad
  // services are detached while trace and network still exist.
  ~GarageScene() override {
    SetTraceSink({});
    ads::AdServices::Clear();
    SaveLoadVehiclesData::SetFolder({});
    InputState::Main().Reset();
  }
  // The menu scene, then the garage through the main menu's play button.
  void OpenGarage() {
    engine.LoadSceneImmediately(kMenuScene);
    Frame();
    Click("Canvas/Main Menu/Play");
    Frame();
  }
  // Select only leads on to the levels when the vehicle on show is unlocked. That holds here
  // because the garage opens on vehicle 1, which the records ship unlocked.
  void OpenLevels() {
    OpenGarage();
    Click("Canvas/Vehicle Selection/Select");
    Frame();
  }
  // A missing path fails the test but still returns null, so the caller decides whether it can go
  // on.
  GameObject* At(const std::string& path) {
    GameObject* o = engine.FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // Insists that the button is shown, because calling Click on the component would otherwise press
  // a hidden one. The assertion leaves only this helper, not the test. No frame is run here, so a
  // test that waits for something calls Frame itself.
  void Click(const std::string& path) {
    GameObject* o = At(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not shown";
    o->GetComponent<Button>()->Click();
  }
  // Numbers count from 1, as in the object names, while the records count from 0: Info(2) belongs
  // to VehicleRecords()[1]. This is the live record in the scene, which can differ from the one on
  // disk.
  VehicleInfo& Info(int number) {
    return *At("Canvas/Vehicle Selection/Vehicles/Vehicle " + std::to_string(number))->GetComponent<VehicleData>()->info;
  }
  // Reads the file afresh on each call, so it shows what the game has written so far. The list is
  // empty when nothing has been saved.
  std::vector<VehicleInfo> Saved() const { return VehiclesFile(dir.Path()).Load().records; }
  // Matches whole lines only. Trace lines are stored as kind, colon, space and text, so they have
  // to be asked for in that form.
  int Count(const std::vector<std::string>& lines, const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  kl::testing::TempDir dir;
  ads::SimulatedAdNetwork network;
  std::vector<std::string> trace;
  std::vector<std::string> logs;
};

// The trailing slash lets a child's name follow directly. At(G) on its own finds the panel, which
// carries StoreManager and GameEconomy.
const std::string G = "Canvas/Vehicle Selection/";
const std::string L = "Canvas/Level Selection/";
const std::string P = "Canvas/Level Pages/";

TEST(VehicleRecords, TheLineUpKeepsItsOrderAndAddsTheBusTheForkliftAndTheFireEngine) {
  const std::vector<VehicleRecord>& vehicles = VehicleRecords();
  ASSERT_EQ(vehicles.size(), VehicleFiles().size());
  // Stops the test on a different count, since the names and the fixed indices below rely on seven
  // records.
  ASSERT_EQ(vehicles.size(), 7u);
  EXPECT_FALSE(vehicles[0].info.VehicleLocked);
  for (size_t i = 1; i < vehicles.size(); ++i) EXPECT_TRUE(vehicles[i].info.VehicleLocked) << i;
  // The save file matches records by position: the first four keep their places.
  const char* names[] = {"City Hatch", "Rally Pickup", "Street Coupe", "Police Cruiser",
                         "City Bus",   "Fork Lift",    "Fire Engine"};
  for (size_t i = 0; i < vehicles.size(); ++i) EXPECT_EQ(vehicles[i].info.VehicleName, names[i]);
  EXPECT_TRUE(vehicles[3].specials.siren);
  EXPECT_TRUE(vehicles[4].specials.cameras);
  EXPECT_TRUE(vehicles[5].specials.fork);
  EXPECT_EQ(vehicles[4].looks.model, ModelKind::Bus);
  EXPECT_EQ(vehicles[5].looks.model, ModelKind::ForkLift);
  EXPECT_EQ(vehicles[6].looks.model, ModelKind::FireEngine);
  EXPECT_TRUE(vehicles[6].specials.siren);
}

TEST(VehicleRecords, CatalogueFiguresComeFromTheTuning) {
  // The shipped records: what the garage says is what the car does.
  for (const VehicleRecord& v : VehicleRecords()) {
    // The weight drops its fraction while the torque is rounded to the nearest whole number: a
    // mass of 1150.6 reads 1150 kg, but a torque of 250.6 reads 251 Nm.
    EXPECT_EQ(v.info.Weight, std::to_string(static_cast<int>(v.tuning.mass)) + " kg") << *v.info.VehicleName;
    EXPECT_EQ(v.info.Torque, std::to_string(std::lround(v.tuning.peakTorque)) + " Nm") << *v.info.VehicleName;
  }
  EXPECT_EQ(VehicleRecords()[1].info.Drive, "AWD");
  EXPECT_EQ(VehicleRecords()[0].info.Drive, "FWD");
}

TEST_F(GarageScene, FirstVisitShowsTheFirstVehicleAndTheBalances) {
  PlayerPrefs::SetInt("Cash", 1234);
  PlayerPrefs::SetInt("Gold", 7);
  OpenGarage();
  // The temporary folder starts empty, so the first visit finds no save file and the garage shows
  // the shipped records.
  EXPECT_EQ(Count(logs, "File Not Found"), 1);
  EXPECT_EQ(TextOf(G + "Cash"), "1234");
  EXPECT_EQ(TextOf(G + "Gold"), "7");
  EXPECT_EQ(TextOf(G + "Vehicle Name"), "City Hatch");
  EXPECT_EQ(TextOf(G + "Vehicle Detail/Drive/Value"), "FWD");
  EXPECT_EQ(TextOf(G + "Vehicle Detail/Speed/Value"),
            std::to_string(std::lround(MeasuredPerformance(VehicleRecords()[0].tuning).topSpeedKmh)) + " km/h");
  EXPECT_TRUE(Active(G + "Vehicles/Vehicle 1"));
  EXPECT_FALSE(Active(G + "Vehicles/Vehicle 2"));
  EXPECT_FALSE(Active(G + "Left"));
  EXPECT_TRUE(Active(G + "Right"));
  EXPECT_FALSE(Active(G + "Lock"));
  EXPECT_FALSE(Active(G + "Buy"));
}

// What the designer asks for the Rally Pickup, and for one upgrade of the City Hatch.
int PickupPrice() { return VehicleRecords()[1].info.Price; }
// Prices are read from the records, so the balances in the tests follow when a price is changed.
int HatchUpgradePrice() { return VehicleRecords()[0].info.UpgradePrice; }

TEST_F(GarageScene, BuysVehicleTwoWithEnoughCashAndDrivesIt) {
  // The 500 on top matters: the buy button needs more cash than the price, and the remainder shows
  // that exactly the price was taken.
  PlayerPrefs::SetInt("Cash", PickupPrice() + 500);
  OpenGarage();
  Click(G + "Right");
  EXPECT_EQ(TextOf(G + "Vehicle Name"), "Rally Pickup");
  EXPECT_TRUE(Active(G + "Lock"));
  Click(G + "Select");  // locked: stays
  EXPECT_TRUE(Active(G + "Select"));
  Click(G + "Buy");
  EXPECT_EQ(Count(logs, "Purchased"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 500);
  EXPECT_EQ(TextOf(G + "Cash"), "500");
  EXPECT_FALSE(Active(G + "Lock"));
  EXPECT_FALSE(Active(G + "Buy"));
  // Buying writes the whole line-up, not just the vehicle bought. Index 1 is the Rally Pickup, and
  // index 2 shows that its neighbour stayed locked.
  std::vector<VehicleInfo> saved = Saved();
  ASSERT_EQ(saved.size(), VehicleRecords().size());
  EXPECT_FALSE(saved[1].VehicleLocked);
  EXPECT_TRUE(saved[2].VehicleLocked);
  Click(G + "Select");
  // The chosen vehicle is stored by its number from 1, so the second one is written as 2.
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle"), 2);
  EXPECT_TRUE(Active(L + "Play"));
  EXPECT_FALSE(Active(G + "Select"));
}

// A save file of the four-vehicle line-up, as the game wrote it before the bus, the
// forklift and the fire engine came: the Rally Pickup bought and upgraded twice.
std::vector<VehicleInfo> FourVehicleSaveFile() {
  std::vector<VehicleInfo> records(4);
  const char* names[] = {"City Hatch", "Rally Pickup", "Street Coupe", "Police Cruiser"};
  const char* weights[] = {"1000 kg", "1150 kg", "1300 kg", "1450 kg"};
  for (size_t i = 0; i < records.size(); ++i) {
    VehicleInfo& r = records[i];
    r.VehicleName = names[i];
    r.Weight = weights[i];
    r.Speed = std::to_string(110 + 15 * static_cast<int>(i)) + " km/h";
    r.SpeedBar = 35;
    r.HandlingBar = 50;
    r.AccelerationBar = 30;
    r.BrakeBar = 40;
    r.TorqueBar = 25;
    r.Price = 2000 * static_cast<int>(i);
    // Indices 0 and 1 are owned, 2 and 3 are locked.
    r.VehicleLocked = i > 1;
    r.UpgradePrice = 5;
  }
  records[1].UpgradeNo = 2;
  // Differs from the 35 of the other records, so the test can tell that this value came out of the
  // file.
  records[1].SpeedBar = 85;
  return records;
}

TEST_F(GarageScene, ASaveFileOfTheOldLineUpStillLoadsAndTheNewVehiclesKeepTheirRecords) {
  // The file has to be written before the garage opens, because it is loaded on the way in.
  ASSERT_TRUE(VehiclesFile(dir.Path()).Save(FourVehicleSaveFile()));
  PlayerPrefs::SetInt("Cash", 20000);
  OpenGarage();
  EXPECT_EQ(Count(logs, "Data Load"), 1);
  EXPECT_FALSE(Info(2).VehicleLocked);  // the file's records, matched by position
  EXPECT_EQ(Info(2).UpgradeNo, 2);
  EXPECT_EQ(Info(2).SpeedBar, 85);
  // The file has no fifth to seventh record, so these vehicles must keep the shipped ones.
  for (int n = 5; n <= 7; ++n) {
    EXPECT_TRUE(Info(n).VehicleLocked) << n;
    EXPECT_EQ(Info(n).VehicleName, VehicleRecords()[static_cast<size_t>(n) - 1].info.VehicleName);
  }
  // Four steps lead from vehicle 1 to vehicle 5, which is index 4 in the saved records.
  for (int i = 0; i < 4; ++i) Click(G + "Right");
  EXPECT_EQ(TextOf(G + "Vehicle Name"), "City Bus");
  Click(G + "Buy");
  std::vector<VehicleInfo> saved = Saved();  // now one record per vehicle
  ASSERT_EQ(saved.size(), VehicleRecords().size());
  EXPECT_FALSE(saved[4].VehicleLocked);
  EXPECT_EQ(saved[1].UpgradeNo, 2);
}

TEST_F(GarageScene, UnlockThroughTheConfirmationAtExactlyThePrice) {
  PlayerPrefs::SetInt("Cash", PickupPrice());
  OpenGarage();
  Click(G + "Right");
  EXPECT_FALSE(Active(G + "Buy"));  // strictly less is needed for the buy button
  Click(G + "Lock");
  ASSERT_TRUE(Active(G + "Unlock Confirmation"));
  // The confirmation accepts a balance equal to the price, unlike the buy button, and leaves 0.
  Click(G + "Unlock Confirmation/Confirm");
  EXPECT_FALSE(Info(2).VehicleLocked);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
  EXPECT_FALSE(Active(G + "Lock"));
  // The purchase takes effect at once, but the confirmation panel is given ten frames to close
  // before it is checked.
  Frame(10);
  EXPECT_FALSE(Active(G + "Unlock Confirmation"));
  EXPECT_FALSE(Active(G + "Insufficient Cash"));
}

TEST_F(GarageScene, ConfirmationAfterCashWasSpentElsewhereUnlocksNothing) {
  PlayerPrefs::SetInt("Cash", PickupPrice());
  OpenGarage();
  Click(G + "Right");
  Click(G + "Lock");
  // The panel was opened while the cash still sufficed. Lowering the balance by 1 behind it shows
  // that the confirmation checks again instead of relying on the earlier check.
  PlayerPrefs::SetInt("Cash", PickupPrice() - 1);
  Click(G + "Unlock Confirmation/Confirm");
  EXPECT_TRUE(Info(2).VehicleLocked);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), PickupPrice() - 1);
  EXPECT_TRUE(Active(G + "Insufficient Cash"));
  // A refused purchase must not write the save file either.
  EXPECT_TRUE(Saved().empty());
}

TEST_F(GarageScene, UpgradesFourTimesAndTheFifthDoesNothing) {
  PlayerPrefs::SetInt("Gold", 100);
  OpenGarage();
  for (int i = 0; i < 4; ++i) {
    Click(G + "Upgrade");
    Click(G + "Upgrade Confirmation/Confirm");
    Frame(10);
  }
  // Four upgrades are paid for. The same figure is checked again after the fifth click, which must
  // cost nothing.
  const int left = 100 - 4 * HatchUpgradePrice();
  EXPECT_EQ(Info(1).UpgradeNo, 4);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), left);
  EXPECT_EQ(TextOf(G + "Gold"), std::to_string(left));
  EXPECT_EQ(Info(1).SpeedBar, 95);  // 35 + 3 * 20; a fourth would pass 100
  // The garage shows what the upgraded car does, faster than the car as it came.
  const VehicleRecord& hatch = VehicleRecords()[0];
  // Works out the expected speed from the shipped tuning, the shipped record and the owned record
  // with its four upgrades, the way the garage has to arrive at it.
  const VehiclePerformance& upgraded = MeasuredPerformance(UpgradedTuning(hatch.tuning, hatch.info, Info(1)));
  EXPECT_EQ(TextOf(G + "Vehicle Detail/Speed/Value"), std::to_string(std::lround(upgraded.topSpeedKmh)) + " km/h");
  EXPECT_GT(upgraded.topSpeedKmh, MeasuredPerformance(hatch.tuning).topSpeedKmh + 10);
  EXPECT_LT(upgraded.sprintSeconds, MeasuredPerformance(hatch.tuning).sprintSeconds - 1);
  EXPECT_EQ(Saved()[0].UpgradeNo, 4);
  Click(G + "Upgrade");
  EXPECT_FALSE(Active(G + "Upgrade Confirmation"));
  EXPECT_FALSE(Active(G + "Insufficient Gold"));
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), left);
}

TEST_F(GarageScene, UpgradeOfALockedVehicleAsksToBuyItFirst) {
  // There is gold enough for an upgrade, so the refusal can only come from the lock.
  PlayerPrefs::SetInt("Gold", 100);
  OpenGarage();
  Click(G + "Right");
  Click(G + "Upgrade");
  EXPECT_TRUE(Active(G + "Unlock Vehicle First"));
  Click(G + "Unlock Vehicle First/OK");
  Frame(10);
  EXPECT_FALSE(Active(G + "Unlock Vehicle First"));
}

TEST_F(GarageScene, GoldStoreTurnsCashIntoGold) {
  PlayerPrefs::SetInt("Cash", 550);
  OpenGarage();
  Click(G + "Open Gold Store");
  // Each offer says the gold it gives and, under it, the cash it costs.
  EXPECT_EQ(TextOf(G + "Gold Store/Cost 5 Gold"), "for 500 cash");
  Click(G + "Gold Store/Buy 5 Gold");
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 50);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 5);
  EXPECT_EQ(TextOf(G + "Gold"), "5");
  auto* store = At(G)->GetComponent<StoreManager>();
  store->BuyGold(99);  // not enough left
  EXPECT_TRUE(Active(G + "Insufficient Cash"));
  // Brings the 50 cash left up to exactly 99, so the next purchase can be paid for. At 500 cash
  // for 5 gold, one gold costs 100, so 99 cash come to no whole gold: the cash falls to 0 and the
  // gold stays at 5.
  At(G)->GetComponent<GameEconomy>()->AddEarning(49);
  store->BuyGold(99);  // 99 cash buy no gold
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 5);
}

TEST_F(GarageScene, BrowsingStopsAtTheLastVehicle) {
  OpenGarage();
  // Six steps lead from vehicle 1 to vehicle 7. Click fails on a hidden button, so this also shows
  // that Right stays until the last vehicle is reached.
  for (int i = 0; i < 6; ++i) Click(G + "Right");
  EXPECT_EQ(TextOf(G + "Vehicle Name"), "Fire Engine");
  EXPECT_FALSE(Active(G + "Right"));
  EXPECT_TRUE(Active(G + "Vehicles/Vehicle 7"));
  EXPECT_FALSE(Active(G + "Vehicles/Vehicle 6"));
}

TEST_F(GarageScene, SavedPurchasesComeBackOnTheNextVisit) {
  PlayerPrefs::SetInt("Cash", 9000);
  OpenGarage();
  Click(G + "Right");
  Click(G + "Buy");
  // Loads the menu scene a second time, so the unlocked state must come from the file. Only this
  // visit logs a load, as the first one found no file.
  OpenGarage();
  EXPECT_FALSE(Info(2).VehicleLocked);
  EXPECT_EQ(Count(logs, "Data Load"), 1);
}

TEST_F(GarageScene, ChoosingALevelWritesItAndLoadsGamePlay) {
  PlayerPrefs::SetInt("UnlockedLevels", 2);
  OpenLevels();
  EXPECT_EQ(Count(trace, "event: Level Selection"), 1);
  EXPECT_FALSE(Active(L + "Levels/Level 1/Lock"));
  EXPECT_TRUE(Active(L + "Levels/Level 1"));
  EXPECT_FALSE(Active(L + "Levels/Level 2"));  // one level a page
  Click(L + "Next");
  EXPECT_TRUE(Active(L + "Levels/Level 2"));
  // The level is written and the loading panel shown at once, while the scene itself changes
  // during the next frame.
  Click(L + "Play");
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 2);
  EXPECT_TRUE(Active("Canvas/Loading"));
  Frame();
  EXPECT_EQ(engine.activeSceneName(), "Game Play");
}

TEST_F(GarageScene, LockedLevelOpensTheLockedPanel) {
  OpenLevels();
  // The test has not set this key: with nothing unlocked beforehand, level 1 counts as open.
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels"), 1);
  Click(L + "Next");
  EXPECT_TRUE(Active(L + "Levels/Level 2/Lock"));
  Click(L + "Levels/Level 2");
  EXPECT_TRUE(Active(L + "Level Locked"));
  // Asks for the key itself, so that any written level would be noticed, whatever its number.
  EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
  // Gives a wrongly requested scene load a frame to happen before the scene's name is checked.
  Frame();
  EXPECT_EQ(engine.activeSceneName(), kMenuScene);
}

TEST_F(GarageScene, LevelPagerStopsAtBothEnds) {
  OpenLevels();
  EXPECT_FALSE(Active(L + "Previous"));
  // Nineteen steps lead from level 1 to level 20.
  for (int i = 0; i < 19; ++i) Click(L + "Next");
  EXPECT_TRUE(Active(L + "Levels/Level 20"));
  EXPECT_FALSE(Active(L + "Next"));
  EXPECT_TRUE(Active(L + "Previous"));
}

TEST_F(GarageScene, PagedDesignIsReachableAndPlays) {
  // Puts the border between open and locked inside page 2: level 11 can be played, level 12
  // cannot.
  PlayerPrefs::SetInt("UnlockedLevels", 11);
  OpenLevels();
  Click(L + "All Levels");
  Frame();
  EXPECT_TRUE(Active(P + "Pages/Page 1"));
  EXPECT_FALSE(Active(P + "Pages/Page 2"));
  EXPECT_FALSE(Active(P + "Left"));
  Click(P + "Right");
  EXPECT_FALSE(Active(P + "Right"));
  EXPECT_TRUE(Active(P + "Left"));
  EXPECT_FALSE(Active(P + "Pages/Page 2/Level 11/Lock"));  // unlocked across pages
  Click(P + "Pages/Page 2/Level 12");
  EXPECT_TRUE(Active(P + "Level Locked"));
  // Click calls the button directly, so the locked panel opened just before does not get in the
  // way. In this design a card starts its level without a separate play button.
  Click(P + "Pages/Page 2/Level 11");
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 11);
  EXPECT_TRUE(Active("Canvas/Loading"));
  Frame();
  EXPECT_EQ(engine.activeSceneName(), "Game Play");
}

TEST_F(GarageScene, BackGoesFromLevelsToTheGarageAndOnToTheMenu) {
  OpenLevels();
  Click(L + "Back");
  EXPECT_TRUE(Active(G + "Select"));
  Click(G + "Back");
  EXPECT_TRUE(Active("Canvas/Main Menu/Play"));
}

TEST_F(GarageScene, ShowsTheSelectedVehicleInThreeDAndADragTurnsTheView) {
  OpenGarage();
  auto shown = [&](int n) { return Active(G + "Garage Stage/Display Vehicle " + std::to_string(n)); };
  EXPECT_TRUE(shown(1));
  EXPECT_FALSE(shown(2));
  Click(G + "Right");
  Frame();
  EXPECT_FALSE(shown(1));
  EXPECT_TRUE(shown(2));
  // The garage camera is the one drawn, circling the vehicle.
  GameObject* camera = At(G + "Garage Stage/Garage Camera");
  ASSERT_EQ(SceneCamera::Drawn(), camera->GetComponent<SceneCamera>());
  Frame(30);
  float yaw = camera->GetComponent<CameraRotate>()->rotX();
  Frame(30);
  float turned = DeltaAngle(yaw, camera->GetComponent<CameraRotate>()->rotX());
  EXPECT_GT(turned, 5);  // the turntable turns on its own

  // A drag across the vehicle orbits the view by the drag, and the turntable waits.
  Vec3 before = camera->transform().forward();
  ui::EventSystem events(engine);
  events.SetScreenSize(1280, 720);
  // The drag is purely horizontal, from x 200 to x 400 at the same height, so only the heading
  // should change.
  events.Drag({200, 400}, {400, 400});
  Frame();
  Vec3 after = camera->transform().forward();
  // Leaves out the vertical part of both directions and divides by their lengths, so this is the
  // angle turned about the upright axis, whatever the camera's pitch. It has no sign, so the test
  // does not say which way the view swung.
  float swung = std::acos(std::clamp(before.x * after.x + before.z * after.z, -1.0f, 1.0f) /
                          (std::hypot(before.x, before.z) * std::hypot(after.x, after.z))) *
                kRad2Deg;
  EXPECT_NEAR(swung, 100, 8);  // 200 pixels at half a degree each
  EXPECT_FALSE(camera->GetComponent<CameraRotate>()->enabled());
  Frame(180);
  EXPECT_TRUE(camera->GetComponent<CameraRotate>()->enabled());
}

// The vehicle as a level builds it, driven by hand on a flat ground apart from the
// garage: the pedal held from a standstill; the brake from the sprint's speed; full
// steering held at 50 km/h (or 70 % of a slow vehicle's top speed).
struct RoadTest {
  // Starts at zero because the top speed is built up as a maximum and the cornering as a sum.
  // Cornering is in g.
  float sprintSeconds = 0, topSpeedKmh = 0, brakingMetres = 0, corneringG = 0;
};

RoadTest DriveOnFlatGround(int number, const VehicleInfo& owned, float markKmh) {
  RoadTest out;
  // The order matters: Corner takes its speed from the top speed that FlatOut measured. Each run
  // has its own engine, world and vehicle, so nothing else carries over.
  enum Run { FlatOut, Brake, Corner };
  for (Run run : {FlatOut, Brake, Corner}) {
    Engine engine;
    PhysicsWorld world;
    world.Install(engine);
    // Tiles 100 m long stand 100 m apart, so they meet edge to edge from z -350 to 5950, with
    // their tops at height 0. The road has to outlast the flat-out run: 80 s at 150 km/h already
    // take about 3,330 m.
    for (float z = -300; z < 6000; z += 100) {
      GameObject* tile = GameObject::Create("Road");
      tile->transform().setPosition({0, -0.5f, z});
      tile->AddComponent<BoxCollider>()->setSize({100, 1, 100});
    }
    const VehicleRecord& record = VehicleRecords().at(static_cast<size_t>(number) - 1);
    GameObject* car = BuildVehicle(nullptr, number, record, &owned, nullptr);
    car->transform().setPosition({0, 1.5f, 0});
    car->SetActive(true);
    auto* controller = car->GetComponent<VehicleController>();
    float vertical = 0, horizontal = 0;
    // The reader holds both variables by reference, so assigning to them later works the pedal and
    // the wheel from the next tick on.
    controller->setAxisReader([&](std::string_view axis) { return axis == "Vertical" ? vertical : horizontal; });
    // Two seconds without input let the vehicle drop from its starting height and come to rest
    // before the pedal goes down.
    for (int i = 0; i < 100; ++i) engine.Tick(0.02);
    vertical = 1;
    if (run == Corner) {
      // A top speed of 60 km/h gives a turn at 42; from about 72 km/h upwards it stays at 50.
      float kmh = std::min(50.0f, out.topSpeedKmh * 0.7f);
      // The pedal follows the missing speed: 1 km/h too slow gives 0.3, a little over 3 km/h too
      // slow gives full throttle, and too fast brakes with 0.3 at most.
      auto hold = [&] { vertical = std::clamp((kmh - controller->speedKmh()) * 0.3f, -0.3f, 1.0f); };
      auto step = [&] {
        hold();
        engine.Tick(0.02);
      };
      // The pedal eases off close to the target, so half a km/h short is accepted. The limit of 30
      // s ends the wait in any case.
      for (int i = 0; i < 50 * 30 && controller->speedKmh() < kmh - 0.5f; ++i) step();
      horizontal = 1;
      for (int i = 0; i < 50 * 3; ++i) step();  // the turn settles
      for (int i = 0; i < 50 * 2; ++i) {
        step();
        float yaw = std::fabs(car->GetComponent<Rigidbody>()->angularVelocity().y);
        // Yaw rate times speed is the sideways acceleration. Dividing by 3.6 turns km/h into m/s,
        // by 9.81 gives g, and by 100 averages over the ticks of the two seconds: 0.5 rad/s at 50
        // km/h is about 0.71 g.
        out.corneringG += yaw * controller->speedKmh() / 3.6f / 9.81f / 100;
      }
      continue;
    }
    float t = 0;
    // Shared by the sprint and the brake run, which needs the same speed before it can stop. After
    // 60 s it gives up, so a mark that is out of reach shows as a sprint of about 60 s.
    for (; controller->speedKmh() < markKmh && t < 60; t += 0.02f) engine.Tick(0.02);
    if (run == FlatOut) {
      out.sprintSeconds = t;
      for (int i = 0; i < 50 * 80; ++i) {  // long enough to settle at its top speed
        engine.Tick(0.02);
        out.topSpeedKmh = std::max(out.topSpeedKmh, controller->speedKmh());
      }
    } else {
      vertical = -1;
      float from = car->transform().position().z;
      for (int i = 0; i < 50 * 30 && controller->speedKmh() > 0.5f; ++i) engine.Tick(0.02);
      // The distance along z is enough, as the steering stays at 0 in this run.
      out.brakingMetres = car->transform().position().z - from;
    }
  }
  return out;
}

TEST_F(GarageScene, EveryVehiclesFiguresAreWhatItDoesOnTheRoad) {
  PlayerPrefs::SetInt("Gold", 100);
  OpenGarage();
  Click(G + "Upgrade");  // the first one upgraded once: the figures follow the upgrade
  Click(G + "Upgrade Confirmation/Confirm");
  Frame(10);
  struct Shown {
    std::string speed, handling, sprintCaption, sprint, brakeCaption, braking;
    float handlingBar, accelerationBar;
  };
  auto fill = [this](const std::string& bar) { return At(G + "Vehicle Detail/" + bar + "/Track/Fill")->transform().localScale().x; };
  std::vector<Shown> shown;
  const int count = static_cast<int>(VehicleRecords().size());
  for (int n = 1; n <= count; ++n) {
    auto text = [this](const std::string& row) { return TextOf(G + "Vehicle Detail/" + row); };
    shown.push_back({text("Speed/Value"), text("Handling/Value"), text("Acceleration/Caption"), text("Acceleration/Value"),
                     text("Brake/Caption"), text("Brake/Value"), fill("Handling"), fill("Acceleration")});
    // Right is hidden on the last vehicle, where Click would fail.
    if (n < count) Click(G + "Right");
    Frame();
  }
  std::vector<float> seconds, grip;
  for (int n = 1; n <= count; ++n) {
    const Shown& s = shown[static_cast<size_t>(n) - 1];
    SCOPED_TRACE(*Info(n).VehicleName + ": " + s.speed + ", " + s.handling + ", " + s.sprintCaption + " " + s.sprint +
                 ", " + s.brakeCaption + " " + s.braking);
    // "0-100 km/h" and "Brake 100-0": the same mark for the sprint and the stop.
    ASSERT_EQ(s.sprintCaption.rfind("0-", 0), 0u);
    // Reading stops at the first character that is no part of a number: "0-100 km/h" without its
    // first two characters is "100 km/h", which gives 100.
    float mark = std::stof(s.sprintCaption.substr(2));
    // In "0-100 km/h" the space is at position 5, so three characters from position 2 give "100"
    // and the expected caption "Brake 100-0".
    EXPECT_EQ(s.brakeCaption, "Brake " + s.sprintCaption.substr(2, s.sprintCaption.find(' ') - 2) + "-0");
    // Passing the live record makes the first vehicle drive with the upgrade bought above.
    RoadTest road = DriveOnFlatGround(n, Info(n), mark);
    EXPECT_NEAR(std::stof(s.speed), road.topSpeedKmh, 2);
    EXPECT_NEAR(std::stof(s.sprint), road.sprintSeconds, 0.15f);
    EXPECT_NEAR(std::stof(s.braking), road.brakingMetres, 1.5f);
    EXPECT_NEAR(std::stof(s.handling), road.corneringG, 0.03f);
    // The mark must lie below the top speed, or the vehicle could never finish its sprint.
    EXPECT_LT(mark, road.topSpeedKmh);
    seconds.push_back(road.sprintSeconds / mark);  // seconds per km/h gained
    grip.push_back(road.corneringG);
  }
  // A longer bar is a quicker or grippier vehicle, whatever the labels once said.
  for (size_t a = 0; a < shown.size(); ++a) {
    for (size_t b = 0; b < shown.size(); ++b) {
      // Bars within 0.05 of each other are not compared. Sprints are compared only at the same
      // mark, because seconds per km/h gained to different speeds say little about each other. The
      // numbers in a failure message count from 0.
      if (shown[a].accelerationBar > shown[b].accelerationBar + 0.05f && shown[a].sprintCaption == shown[b].sprintCaption) {
        EXPECT_LT(seconds[a], seconds[b]) << a << " vs " << b;
      }
      if (shown[a].handlingBar > shown[b].handlingBar + 0.05f) {
        EXPECT_GT(grip[a], grip[b]) << a << " vs " << b;
      }
    }
  }
}

}  // namespace
}  // namespace kl::content
