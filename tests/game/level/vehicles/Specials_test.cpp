// The vehicle specials and the waypoint mover in a small level scene.
#include <gtest/gtest.h>

#include "game/level/vehicles/Bus.h"
#include "game/level/vehicles/ForkLift.h"
#include "game/level/vehicles/MoveTarget.h"
#include "game/level/vehicles/NightLamps.h"
#include "game/level/vehicles/VehicleLights.h"
#include "game/level/vehicles/Vehicle.h"
#include "tests/game/level/LevelScene.h"

namespace kl::test {
namespace {

using Specials = LevelScene;

TEST_F(Specials, AVehicleBelowTheGroundPlaneFailsTheLevelButOneOnItDoesNot) {
  struct Case {
    float y;
    bool fails;
  };
  for (Case c : {Case{0.0f, false}, Case{-0.01f, true}, Case{3.0f, false}}) {
    manager->GameOver = false;
    GameObject* car = GameObject::Create("Vehicle");
    car->transform().setPosition({5, c.y, 5});
    car->AddComponent<Vehicle>()->gameManager = manager;
    Frames(1);
    EXPECT_EQ(manager->GameOver, c.fails) << "at height " << c.y;
    Destroy(car);
    Frames(1);
  }
  // Without a manager it is only a vehicle that fell.
  GameObject* loose = GameObject::Create("Loose");
  loose->transform().setPosition({0, -5, 0});
  loose->AddComponent<Vehicle>();
  manager->GameOver = false;
  Frames(1);
  EXPECT_FALSE(manager->GameOver);
}

// The head lamps come on when the level being driven is one the scene drives at night.
TEST_F(Specials, NightLampsAskAboutTheManagersLevelWhenTheyStart) {
  manager->levelNo = 7;
  int asked = 0;
  for (bool night : {true, false}) {
    GameObject* car = GameObject::Create("Car");
    auto* lights = car->AddComponent<VehicleLights>();
    lights->headLights = GameObject::Create("Head Lamps", car);
    auto* lamps = car->AddComponent<NightLamps>();
    lamps->manager = manager;
    lamps->lights = lights;
    lamps->isNight = [&asked, night](int level) {
      asked = level;
      return night;
    };
    Frames(1);
    EXPECT_EQ(asked, 7);
    EXPECT_EQ(lights->night, night);
    EXPECT_EQ(lights->headLights->activeSelf(), night);
  }
}

TEST_F(Specials, TheBusCyclesItsCamerasLeavingOnlyTheChosenOneOn) {
  auto* bus = GameObject::Create("Bus")->AddComponent<Bus>();
  std::vector<GameObject*> cams;
  for (const char* name : {"Chase", "Driver", "Mirror"}) {
    cams.push_back(GameObject::Create(name));
    bus->Cameras.emplace_back(cams.back());
  }
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    bus->ChangeCamera();
    seen.push_back(bus->selectedCamera);
    for (size_t c = 0; c < cams.size(); ++c)
      EXPECT_EQ(cams[c]->activeSelf(), static_cast<int>(c) == bus->selectedCamera) << i << " " << c;
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));

  auto* single = GameObject::Create("Minibus")->AddComponent<Bus>();
  single->Cameras.emplace_back(GameObject::Create("Only"));
  single->ChangeCamera();
  EXPECT_EQ(single->selectedCamera, 0);
  auto* none = GameObject::Create("No Cameras")->AddComponent<Bus>();
  none->ChangeCamera();  // a configuration error: logged, nothing else
  EXPECT_EQ(none->selectedCamera, 0);
}

TEST_F(Specials, TheForkMovesAtItsSpeedWithinItsLimitsAndNotWhilePaused) {
  auto* lift = GameObject::Create("Fork Lift")->AddComponent<ForkLift>();
  GameObject* fork = GameObject::Create("Fork", lift->gameObject());
  lift->lifter = fork;
  lift->speed = 0.5f;
  Frames(1);
  lift->lifterMoveUp(true);
  Frames(50);  // one second
  EXPECT_NEAR(fork->transform().localPosition().y, 0.5f, 0.02f);
  Frames(500);
  EXPECT_FLOAT_EQ(fork->transform().localPosition().y, lift->maxHeight);  // held at the top

  // Paused: no step at all (the old rule divided by the frame's time).
  Time::setTimeScale(0);
  lift->lifterMoveUp(false);
  lift->lifterMoveDown(true);
  Frames(20);
  EXPECT_FLOAT_EQ(fork->transform().localPosition().y, lift->maxHeight);
  Time::setTimeScale(1);
  Frames(1000);
  EXPECT_FLOAT_EQ(fork->transform().localPosition().y, lift->minHeight);  // held at the bottom
  EXPECT_TRUE(std::isfinite(fork->transform().localPosition().y));

  // Both held: the moves cancel; let go: it stays.
  lift->lifterMoveUp(true);
  Frames(10);
  EXPECT_NEAR(fork->transform().localPosition().y, lift->minHeight, 1e-4f);
  lift->gameObject()->SetActive(false);  // controls gone: the flags let go
  lift->gameObject()->SetActive(true);
  EXPECT_FALSE(lift->raising());
  EXPECT_FALSE(lift->lowering());
}

class Mover : public LevelScene {
 protected:
  Mover() {
    mover = GameObject::Create("Ferry")->AddComponent<MoveTarget>();
    for (float x : {10.0f, 20.0f, 30.0f}) {
      GameObject* point = GameObject::Create("Target");
      point->transform().setPosition({x, 0, 0});
      mover->targets.emplace_back(point);
    }
  }
  float X() const { return mover->transform().position().x; }
  MoveTarget* mover = nullptr;
};

TEST_F(Mover, WalksTheTargetsForwardAndBackStoppingAtTheEnds) {
  Frames(1);  // starts: heads for the first
  EXPECT_EQ(mover->currentTarget, 1);
  EXPECT_EQ(mover->target.get(), mover->targets[0].get());
  std::vector<int> next, previous;
  for (int i = 0; i < 3; ++i) {
    mover->MoveToNextTarget();
    next.push_back(mover->currentTarget);
  }
  EXPECT_EQ(next, (std::vector<int>{2, 3, 3}));
  EXPECT_EQ(mover->target.get(), mover->targets[2].get());
  for (int i = 0; i < 3; ++i) {
    mover->MoveToPreviousTarget();
    previous.push_back(mover->currentTarget);
  }
  EXPECT_EQ(previous, (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(mover->target.get(), mover->targets[0].get());
}

TEST_F(Mover, CoversItsShareOfTheWayEachFrame) {
  mover->moveSpeed = 0.5f;
  Frames(1);  // Start picks the first target; the same frame's Update moves half way
  EXPECT_NEAR(X(), 5, 1e-4f);
  Frames(1);
  EXPECT_NEAR(X(), 7.5f, 1e-4f);
  mover->moveSpeed = 30;  // acts as 1
  Frames(1);
  EXPECT_NEAR(X(), 10, 1e-4f);
}

TEST_F(Mover, StopsTenSecondsAfterTheEarliestCall) {
  mover->moveSpeed = 0.01f;
  Frames(1);
  Run(8);
  ASSERT_TRUE(mover->moving());
  mover->MoveToNextTarget();  // 8 s in: its own stop would come at 18 s
  Run(1.9);
  EXPECT_TRUE(mover->moving());
  Run(0.2);  // the first call's stop, at 10 s, wins
  EXPECT_FALSE(mover->moving());
  float held = X();
  Run(1);
  EXPECT_EQ(X(), held);
  Run(8);  // the second stop passes; nothing changes
  EXPECT_FALSE(mover->moving());
}

}  // namespace
}  // namespace kl::test
