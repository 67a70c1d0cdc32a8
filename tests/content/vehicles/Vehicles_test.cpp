// The line-up's vehicles in the real "Game Play" scene: how upgrades bought in the
// garage change the drive, and what the drawn camera is at a level's end.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/gameplay/GamePlayScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/BoxCollider.h"
#include "content/vehicles/Vehicles.h"
#include "content/vehicles/VehicleRecords.h"
#include "content/scenes/Scenes.h"
#include "game/level/GameManager.h"
#include "game/level/StartCard.h"
#include "game/progress/catalogue/SaveLoadVehiclesData.h"
#include "game/progress/catalogue/VehicleData.h"
#include "game/progress/catalogue/VehiclesFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/LightSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/SceneCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/platform/storage/TempDir.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

class LineUp : public test::SceneTest {
 protected:
  LineUp() {
    InputState::Main().Reset();
    SaveLoadVehiclesData::SetFolder(dir.Path());
    SetLogSink([](LogLevel, std::string_view) {});
    engine.SetInputHook([this] { InputState::Main().BeginFrame(engine.unscaledDeltaTime()); });
    RegisterScenes(engine, {});
  }
  ~LineUp() override {
    SaveLoadVehiclesData::SetFolder({});
    InputState::Main().Reset();
  }
  GameManager* Load(int level, int vehicle) {
    PlayerPrefs::SetInt("Level", level);
    PlayerPrefs::SetInt("Vehicle", vehicle);
    engine.LoadSceneImmediately(kGamePlayScene);
    // Past the start card, as a player who drives at once is: the clock runs from here.
    if (StartCard* card = FindObjectOfType<StartCard>()) card->End();
    return FindObjectOfType<GameManager>();
  }
  // Full throttle down level 1's straight: seconds until the last checkpoint. The street
  // alone: a car met in the lane would stop the run, and the run is about the vehicle.
  float DriveLevelOne(int vehicle) {
    GameManager* m = Load(1, vehicle);
    if (GameObject* traffic = m ? m->tafficSpawner.get() : nullptr) traffic->SetActive(false);
    InputState::Main().SetAxisOverride("Vertical", 1);
    int frames = 0;
    while (!m->LevelComplete && !m->GameOver && frames < 60 * 60) {
      Frame();
      ++frames;
    }
    InputState::Main().ClearAxisOverrides();
    EXPECT_TRUE(m->LevelComplete) << "vehicle " << vehicle;
    return static_cast<float>(frames) / 60.0f;
  }

  kl::testing::TempDir dir;
};

// The player's copy of the line-up with vehicle `number` upgraded `times` times, as
// the garage's upgrade confirmation writes it.
std::vector<VehicleInfo> Upgraded(int number, int times) {
  std::vector<VehicleInfo> records;
  for (const VehicleRecord& r : VehicleRecords()) records.push_back(r.info);
  VehicleInfo& v = records.at(static_cast<size_t>(number) - 1);
  for (int i = 0; i < times; ++i) {
    ++v.UpgradeNo;
    for (auto [bar, step] : {std::pair{&v.SpeedBar, 20.0f}, {&v.HandlingBar, 15.0f}, {&v.AccelerationBar, 10.0f},
                             {&v.BrakeBar, 20.0f}, {&v.TorqueBar, 15.0f}})
      if (*bar + step <= 100) *bar += step;
  }
  v.VehicleLocked = false;
  return records;
}

TEST_F(LineUp, AFullyUpgradedVehicleFinishesTheSameLevelFaster) {
  float stock = DriveLevelOne(1);
  ASSERT_TRUE(VehiclesFile(dir.Path()).Save(Upgraded(1, 4)));
  float upgraded = DriveLevelOne(1);
  EXPECT_LT(upgraded, stock * 0.92f) << "stock " << stock << " s, upgraded " << upgraded << " s";
}

// Whichever way a level ends, the view is the level's ending camera, standing off the
// vehicle on the side the chase camera saw it from and circling it.
TEST_F(LineUp, EveryEndingIsSeenFromTheLevelsEndingCameraAroundTheVehicle) {
  struct Case {
    const char* how;
    std::function<void(GameManager*)> end;
  };
  const Case cases[] = {
      {"checkpoint win", [&](GameManager*) { DriveLevelOne(1); }},
      {"time-out", [&](GameManager* m) { m->totalTime = 0.01f; Frame(2); }},
      {"crash", [&](GameManager* m) { m->GameOver = true; Frame(); }},
  };
  for (const Case& c : cases) {
    GameManager* m = Load(1, 1);
    Frame(30);
    c.end(FindObjectOfType<GameManager>());
    m = FindObjectOfType<GameManager>();
    ASSERT_TRUE(m->LevelComplete || m->GameOver || m->totalTime <= 0) << c.how;
    Frame(2);
    SceneCamera* drawn = SceneCamera::Drawn();
    ASSERT_NE(drawn, nullptr) << c.how;
    EXPECT_EQ(drawn->gameObject()->HierarchyPath(), "Levels/Level 1/Ending Rig/Ending Camera") << c.how;
    Vec3 car = m->vehicle->transform().position();
    Vec3 eye = drawn->transform().position();
    Vec3 gap = car - eye;
    gap.y = 0;
    EXPECT_NEAR(Length(gap), 16, 1.5f) << c.how;
    EXPECT_NEAR(eye.y - car.y, 12, 1.5f) << c.how;
    // Behind the car, where the chase camera was: the car faces +z down the straight.
    EXPECT_LT(eye.z, car.z) << c.how;
    EXPECT_GT(Dot(drawn->transform().forward(), Normalize(car - eye)), 0.98f) << c.how;
    // It circles: a second later it has moved round, still looking at the car.
    Frame(60);
    Vec3 later = drawn->transform().position();
    EXPECT_GT(Length(later - eye), 2) << c.how;
    EXPECT_GT(Dot(drawn->transform().forward(), Normalize(car - later)), 0.98f) << c.how;
  }
  // A crash at speed: the car slides on, and the circle goes with it.
  GameManager* m = Load(1, 1);
  Frame(30);
  m->GameOver = true;
  Frame(2);
  auto* body = m->vehicle->GetComponent<Rigidbody>();
  body->setVelocity({0, 0, 15});
  Frame(60);
  Vec3 gap = m->vehicle->transform().position() - SceneCamera::Drawn()->transform().position();
  gap.y = 0;
  EXPECT_GT(m->vehicle->transform().position().z, 15);
  EXPECT_NEAR(Length(gap), 16, 2);
}

TEST_F(LineUp, TheBusCameraButtonStepsThroughItsViewsAndBackToTheChase) {
  Load(1, 5);
  Frame(2);
  GameObject* chase = engine.FindPath("Main Camera");
  ASSERT_EQ(SceneCamera::Drawn(), chase->GetComponent<SceneCamera>());
  auto press = [&] {
    engine.FindPath("Vehicles/Vehicle 5/Bus Buttons/Camera")->GetComponent<Button>()->Click();
    Frame();
  };
  press();
  EXPECT_EQ(SceneCamera::Drawn()->gameObject()->name(), "Driver View");
  press();
  EXPECT_EQ(SceneCamera::Drawn()->gameObject()->name(), "Mirror View");
  press();
  EXPECT_EQ(SceneCamera::Drawn(), chase->GetComponent<SceneCamera>());
  // The key (a controller's Y) steps the same way.
  InputState::Main().PressKey("c");
  Frame();
  InputState::Main().ReleaseKey("c");
  Frame();
  EXPECT_EQ(SceneCamera::Drawn()->gameObject()->name(), "Driver View");
  // The chase camera stands back in proportion to the bus's length.
  GameObject* bus = engine.FindPath("Vehicles/Vehicle 5");
  Vec3 gap = bus->transform().position() - chase->transform().position();
  gap.y = 0;
  EXPECT_GT(Length(gap), 12);
}

// The driver's seat looks out of a cab, and only that view draws it; the mirror looks
// back along the bus inside its housing. Every part sits past the near plane (0.3 m),
// where a camera can draw it.
TEST_F(LineUp, TheBusViewsShowACabAndAMirrorLookingBack) {
  Load(1, 5);
  Frame(2);
  GameObject* bus = engine.FindPath("Vehicles/Vehicle 5");
  GameObject* driver = engine.FindPath("Vehicles/Vehicle 5/Bus Cameras/Driver View");
  GameObject* mirror = engine.FindPath("Vehicles/Vehicle 5/Bus Cameras/Mirror View");
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(mirror, nullptr);
  auto parts = [](GameObject* view) {
    std::vector<MeshRenderer*> found;
    for (size_t i = 0; i < view->childCount(); ++i)
      if (auto* r = view->GetChild(i)->GetComponent<MeshRenderer>()) found.push_back(r);
    return found;
  };
  const auto cab = parts(driver), housing = parts(mirror);
  EXPECT_GE(cab.size(), 8u);
  EXPECT_GE(housing.size(), 4u);
  for (MeshRenderer* r : cab) {
    EXPECT_FALSE(r->gameObject()->activeInHierarchy()) << "drawn from the chase view";
    EXPECT_GT(r->transform().localPosition().z, 0.3f);
  }
  for (MeshRenderer* r : housing) EXPECT_GT(r->transform().localPosition().z, 0.3f);

  engine.FindPath("Vehicles/Vehicle 5/Bus Buttons/Camera")->GetComponent<Button>()->Click();
  Frame();
  ASSERT_EQ(SceneCamera::Drawn()->gameObject(), driver);
  for (MeshRenderer* r : cab) EXPECT_TRUE(r->gameObject()->activeInHierarchy());
  EXPECT_GT(Dot(driver->transform().forward(), bus->transform().forward()), 0.99f);
  engine.FindPath("Vehicles/Vehicle 5/Bus Buttons/Camera")->GetComponent<Button>()->Click();
  Frame();
  ASSERT_EQ(SceneCamera::Drawn()->gameObject(), mirror);
  EXPECT_FALSE(cab.front()->gameObject()->activeInHierarchy());
  EXPECT_LT(Dot(mirror->transform().forward(), bus->transform().forward()), -0.9f);
}

TEST_F(LineUp, TheForkRisesWhileItsButtonIsHeldAndStopsAtTheTop) {
  Load(1, 6);
  Frame(2);
  GameObject* fork = engine.FindPath("Vehicles/Vehicle 6/Fork");
  ASSERT_NE(fork, nullptr);
  auto* trigger = engine.FindPath("Vehicles/Vehicle 6/Lift Buttons/Lift Up")->GetComponent<EventTrigger>();
  float rest = fork->transform().localPosition().y;
  PointerEventData press;
  trigger->Dispatch(EventTriggerType::PointerDown, press);
  Frame(60);
  EXPECT_NEAR(fork->transform().localPosition().y - rest, 0.8f, 0.05f);  // 0.8 m a second
  Frame(600);
  float top = fork->transform().localPosition().y;
  trigger->Dispatch(EventTriggerType::PointerUp, press);
  Frame(30);
  EXPECT_EQ(fork->transform().localPosition().y, top);
  EXPECT_NEAR(top - rest, 2.2f - 0.25f, 0.01f);  // the record's travel, 0.25 to 2.2 m
}

// The line-up's forklift on a bare yard: its tines slide under a pallet, lift it with
// its load, carry it and set it down again.
TEST_F(LineUp, TheForksTinesLiftAPalletCarryItAndSetItDown) {
  GameObject* yard = GameObject::Create("Yard");
  yard->transform().setPosition({0, -0.5f, 0});
  yard->AddComponent<BoxCollider>()->setSize({60, 1, 60});
  GameObject* truck = BuildVehicle(nullptr, 6, VehicleRecords().at(5), nullptr, nullptr);
  truck->transform().setPosition({0, 0.6f, 0});
  truck->SetActive(true);
  Frame(60);  // settles on its wheels
  // A pallet of two runners (clear of the tines) under a deck, with a crate on it,
  // standing over the tines' middle.
  GameObject* fork = engine.FindPath("Vehicle 6/Fork");
  ASSERT_NE(fork, nullptr);
  Vec3 tines = fork->transform().TransformPoint({0, 0, 0.5f});
  GameObject* pallet = GameObject::Create("Pallet");
  pallet->transform().setPosition({tines.x, 0, tines.z});
  for (float x : {-0.55f, 0.55f}) {
    auto* runner = GameObject::Create("Runner", pallet)->AddComponent<BoxCollider>();
    runner->gameObject()->transform().setLocalPosition({x, 0.19f, 0});
    runner->setSize({0.2f, 0.38f, 1.0f});
  }
  auto* deck = pallet->AddComponent<BoxCollider>();
  deck->setSize({1.3f, 0.08f, 1.1f});
  deck->setCenter({0, 0.42f, 0});
  auto* load = pallet->AddComponent<BoxCollider>();
  load->setSize({1.1f, 0.8f, 0.9f});
  load->setCenter({0, 0.86f, 0});
  pallet->AddComponent<Rigidbody>()->setMass(300);
  Frame(30);
  float ground = pallet->transform().position().y;
  ASSERT_NEAR(ground, 0, 0.03f);  // on its runners, the tines underneath untouched

  // Held as a finger holds the on-screen buttons.
  auto hold = [&](const char* button, int frames) {
    auto* trigger = engine.FindPath(std::string("Vehicle 6/Lift Buttons/") + button)->GetComponent<EventTrigger>();
    PointerEventData press;
    trigger->Dispatch(EventTriggerType::PointerDown, press);
    Frame(frames);
    trigger->Dispatch(EventTriggerType::PointerUp, press);
  };
  hold("Lift Up", 90);  // 1.5 s at 0.8 m a second, less the few centimetres below the deck
  Frame(10);
  float raised = pallet->transform().position().y;
  EXPECT_GT(raised, 1.0f);
  EXPECT_GT(truck->transform().up().y, 0.98f);  // the load does not tip the forklift
  // It rides along as the forklift drives off and rolls to a stop (a hard stop would
  // throw it off the tines, as it would a real one).
  float from = pallet->transform().position().z;
  InputState::Main().SetAxisOverride("Vertical", 0.5f);
  Frame(90);
  InputState::Main().ClearAxisOverrides();  // and rolls to a stop
  Frame(120);
  EXPECT_GT(pallet->transform().position().z - from, 3);
  EXPECT_NEAR(pallet->transform().position().y, raised, 0.1f);
  Vec3 gap = pallet->transform().position() - fork->transform().TransformPoint({0, 0, 0.5f});
  gap.y = 0;
  EXPECT_LT(Length(gap), 0.5f);  // it may slide a little, but stays on the tines
  // Lowered, it stands on its runners again.
  hold("Lift Down", 150);
  Frame(20);
  EXPECT_NEAR(pallet->transform().position().y, 0, 0.05f);
}

// The hand brake is read from its bound key, as a player holds it.
TEST_F(LineUp, TheHandBrakeKeyHoldsTheRearWheelsOnlyWhileHeld) {
  Load(1, 1);
  auto* car = FindObjectOfType<VehicleController>();
  ASSERT_NE(car, nullptr);
  InputState::Main().SetAxisOverride("Vertical", 1);
  Frame(90);
  InputState::Main().ClearAxisOverrides();
  const float before = car->speedKmh();
  ASSERT_GT(before, 20);
  InputState::Main().PressKey("space");
  Frame(30);
  EXPECT_TRUE(car->handBrake());
  EXPECT_TRUE(car->braking());
  EXPECT_LT(car->speedKmh(), before - 10);
  InputState::Main().ReleaseKey("space");
  Frame(2);
  EXPECT_FALSE(car->handBrake());
}

TEST_F(LineUp, ThePoliceCarsLampsAnswerItsPedalsAndItsSiren) {
  GameManager* m = Load(1, 4);
  const std::string car = "Vehicles/Vehicle 4/";
  auto on = [&](const std::string& path) {
    GameObject* o = engine.FindPath(car + path);
    return o && o->activeInHierarchy();
  };
  ASSERT_NE(engine.FindPath(car + "Wheel FL/Tyre"), nullptr);  // the tyres ride on the simulated wheels
  InputState::Main().SetAxisOverride("Vertical", 1);
  Frame(90);
  EXPECT_FALSE(on("Model/Brake Lights"));
  InputState::Main().SetAxisOverride("Vertical", -1);
  Frame(5);
  EXPECT_TRUE(on("Model/Brake Lights"));
  EXPECT_FALSE(on("Model/Reverse Lights"));
  Frame(400);  // stopped, then backing up
  EXPECT_FALSE(on("Model/Brake Lights"));
  EXPECT_TRUE(on("Model/Reverse Lights"));
  InputState::Main().ClearAxisOverrides();

  EXPECT_FALSE(on("Model/Siren"));
  m->PoliceSirenOn();
  Frame(1);
  ASSERT_TRUE(on("Model/Siren"));
  bool red = on("Model/Siren/Red");
  EXPECT_NE(red, on("Model/Siren/Blue"));  // one half at a time
  Frame(15);  // a quarter of a second later the other half
  EXPECT_NE(on("Model/Siren/Red"), red);
  m->PoliceSirenOff();
  Frame(1);
  EXPECT_FALSE(on("Model/Siren"));
}

// The headlight lamps are on exactly when the level is
// driven at night: the mode chosen in the menu, or a night level with no mode chosen.
TEST_F(LineUp, HeadlightsShineAtNightOnly) {
  struct Case {
    const char* mode;
    int level;
    bool on;
  };
  for (const Case& c : {Case{"Night", 1, true}, Case{"Nature", 1, false}, Case{"Snow", 13, false},
                        Case{"", 13, true}, Case{"", 1, false}, Case{"Dusk", 13, true}}) {
    PlayerPrefs::SetString("Mode", c.mode);
    PlayerPrefs::SetInt("UnlockedLevels", 20);
    Load(c.level, 2);
    Frame(2);
    GameObject* head = engine.FindPath("Vehicles/Vehicle 2/Model/Head Lights");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->activeInHierarchy(), c.on) << "mode '" << c.mode << "', level " << c.level;
  }
}

// The light on the road is two spot lights at the front of the vehicle driven, aimed
// ahead and a little down (the renderer lights with them only under the night sky).
TEST_F(LineUp, HeadlightSpotsFollowTheVehicleDrivenAimedAhead) {
  GameManager* m = Load(1, 2);
  Frame(30);
  GameObject* v = m->vehicle.get();
  GameObject* beams = engine.FindPath("Headlights");
  ASSERT_NE(v, nullptr);
  ASSERT_NE(beams, nullptr);
  std::vector<LightSource*> spots;
  for (GameObject* child : beams->children())
    if (LightSource* l = child->GetComponent<LightSource>()) spots.push_back(l);
  ASSERT_EQ(spots.size(), 2u);
  const Vec3 forward = v->transform().forward();
  float sideSum = 0;
  for (LightSource* l : spots) {
    EXPECT_EQ(l->kind, Light::Kind::Spot);
    EXPECT_TRUE(l->enabled());
    const Vec3 to = l->transform().position() - v->transform().position();
    EXPECT_GT(Dot(to, forward), 1.0f) << "not at the front";
    const Vec3 aim = l->transform().forward();
    EXPECT_GT(Dot(aim, forward), 0.99f);
    EXPECT_LT(aim.y, 0.0f) << "not aimed down at the road";
    sideSum += Dot(to, v->transform().right());
  }
  EXPECT_NEAR(sideSum, 0, 0.05f) << "not one either side";
}

TEST_F(LineUp, EveryVehicleOfTheLineUpStartsLevelOneOnItsWheels) {
  for (int n = 1; n <= static_cast<int>(VehicleRecords().size()); ++n) {
    GameManager* m = Load(1, n);
    Frame(120);
    GameObject* v = m->vehicle.get();
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(m->GameOver) << n;
    EXPECT_GT(v->transform().up().y, 0.99f) << n;
    EXPECT_GT(v->transform().position().y, 0) << n;
  }
}

}  // namespace
}  // namespace kl::content
