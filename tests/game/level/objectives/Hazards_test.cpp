/*
 * Checks what happens when something in a level touches something else: health is lost, the level
 * fails, a barrier moves, a pickup vanishes, time slows, or control passes from vehicle to walker
 * to hose. The usual pattern is to build volumes, bring an object into one, step some frames and
 * read the result from the manager, the objects or the clock. Driving sends a simulated vehicle
 * through its axis reader, while the other fixtures place tagged movers straight into the volumes.
 * A default frame is 0.02 s, so 50 frames make one second, and the worked numbers below rest on
 * that. Time scale, fixed step and input overrides are global and outlive a scene, so they are put
 * back after use.
 */
#include <gtest/gtest.h>

#include "game/level/objectives/Animation.h"
#include "game/level/objectives/Barrier.h"
#include "game/level/objectives/Car.h"
#include "game/level/objectives/DestroyObject.h"
#include "game/level/cameras/OnFootCamera.h"
#include "game/level/objectives/FirePipeController.h"
#include "game/level/objectives/GameOverTriger.h"
#include "game/level/objectives/GroundProbe.h"
#include "game/level/objectives/HideObject.h"
#include "game/level/objectives/OnCharacterPoint.h"
#include "game/level/objectives/PowerUps.h"
#include "game/level/objectives/ShowMotion.h"
#include "game/level/objectives/ThroughWater.h"
#include "game/level/objectives/TimeManager.h"
#include "platform/audio/GeneratedSound.h"
#include "platform/character/CharacterController.h"
#include "platform/input/InputState.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/SteeringFlags.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/game/level/LevelScene.h"

namespace kl::test {
namespace {

using Hazards = LevelScene;

// A real vehicle on a floor, with the level's reactions on its root.
class Driving : public LevelScene {
 protected:
  Driving() {
    SteeringFlags::ChangeController(0);
    Box("Floor", {0, -0.5f, 0}, {400, 1, 400}, false, "Road");
    car = BuildVehicle("Vehicle");
    car->transform().setPosition({0, 0.8f, 0});
    // The reader looks at the member each time it is asked, so a test drives by assigning vertical
    // between frames. Any other axis reads 0, which keeps the car on a straight line along z,
    // where the tests put their walls and volumes.
    car->GetComponent<VehicleController>()->setAxisReader([this](std::string_view axis) {
      return axis == "Vertical" ? vertical : 0.0f;
    });
    car->AddComponent<Car>()->gameManager = manager;
    car->AddComponent<GameOverTriger>()->gameManager = manager;
    Frames(50);  // settle on the wheels
  }
  float vertical = 0;
  GameObject* car = nullptr;
};

TEST_F(Driving, EverySeparateCollisionCostsOneHealthAndTheLastEndsTheLevel) {
  Box("Wall", {0, 1, 14}, {20, 2, 1}, false);
  EXPECT_EQ(manager->health, 3);  // settling on its wheels touches nothing
  // One complete run at the wall. The forward loop stops on the frame health drops, or after 400
  // frames (8 s), so a car that misses ends in a failed check instead of a hang. Backing off for 3
  // s parts the car from the wall, without which the next run would not be a new contact.
  auto hitWall = [&] {
    int before = manager->health;
    vertical = 1;
    for (int i = 0; i < 400 && manager->health == before; ++i) Frames(1);
    vertical = -1;  // brake, then back away for the next run
    Frames(150);
    vertical = 0;
    Frames(50);
  };
  hitWall();
  EXPECT_EQ(manager->health, 2);
  hitWall();
  EXPECT_EQ(manager->health, 1);
  EXPECT_FALSE(Active(manager->LevelFailDialogue));
  hitWall();
  EXPECT_LE(manager->health, 0);
  EXPECT_TRUE(manager->GameOver);
  EXPECT_TRUE(Active(manager->LevelFailDialogue));
  // One log line per health point lost, counted from the starting 3. The sum still holds if an
  // extra contact takes health below zero: at 0 it expects 3 lines, at -1 it expects 4.
  EXPECT_EQ(std::count(logs.begin(), logs.end(), "On Colider Enter"), 3 - manager->health);
}

TEST_F(Driving, DrivingIntoAFatalVolumeOrOntoTheGroundFailsTheLevel) {
  struct Case {
    const char* tag;
    const char* log;
  };
  // Both cases use the same car, so the failed flag and the logs are cleared first and the volume
  // is placed 12 m ahead of wherever the car now stands. A null log means that no message is
  // checked for that tag.
  for (Case c : {Case{"GameOver", nullptr}, Case{"Ground", "On OnTriggerEnter Enter"}}) {
    manager->GameOver = false;
    logs.clear();
    GameObject* volume = Box("Volume", car->transform().position() + Vec3{0, 0, 12}, {20, 4, 4}, true, c.tag);
    vertical = 1;
    for (int i = 0; i < 300 && !manager->GameOver; ++i) Frames(1);
    EXPECT_TRUE(manager->GameOver) << c.tag;
    EXPECT_EQ(manager->health, 3) << c.tag;  // a trigger is no collision
    if (c.log) {
      EXPECT_NE(std::find(logs.begin(), logs.end(), c.log), logs.end());
    }
    vertical = 0;
    // Switched off so that the car, still inside or near it, meets just the next case's volume.
    volume->SetActive(false);
  }
}

// The wheels coming down on solid ground tagged "Ground" fail the level through the
// vehicle's probe; a drivable strip beside the road (tagged "Road") and a wall do not.
TEST_F(Driving, WheelsOnTheGroundFailTheLevelButAShoulderDoesNot) {
  auto* probe = car->AddComponent<GroundProbe>();
  probe->car = car->GetComponent<Car>();
  probe->reach = 1.2f;
  Frames(20);
  EXPECT_FALSE(manager->GameOver) << "standing on the road";
  // A raised shoulder first, then the ground, both solid and level with the road.
  const Vec3 at = car->transform().position();
  // Sizes are full extents, so the shoulder covers 10 to 20 m ahead of the start and the grass 30
  // to 50 m. Both tops lie at -0.45 + 0.5 = 0.05, just above the floor's 0, so the wheels roll
  // onto them and the tag is what tells them apart.
  Box("Shoulder", {at.x, -0.45f, at.z + 15}, {20, 1, 10}, false, "Road");
  Box("Grass", {at.x, -0.45f, at.z + 40}, {20, 1, 20}, false, "Ground");
  vertical = 0.5f;
  bool failedOnShoulder = false;
  for (int i = 0; i < 600 && !manager->GameOver; ++i) {
    Frames(1);
    const float z = car->transform().position().z - at.z;
    // The shoulder ends at 20 m and the grass begins at 30 m, so a failure before 26 m can't be
    // blamed on the grass.
    if (z < 26 && manager->GameOver) failedOnShoulder = true;
  }
  EXPECT_FALSE(failedOnShoulder);
  EXPECT_TRUE(manager->GameOver);
  EXPECT_EQ(manager->failReason, "You left the road.");
  // Measured at the car's own position: the failure may come at most 1 m before that point reaches
  // the grass edge at 30 m.
  EXPECT_GT(car->transform().position().z - at.z, 29) << "failed before the wheels reached the grass";
  EXPECT_NE(std::find(logs.begin(), logs.end(), "On Ground Under Wheels"), logs.end());
}

TEST_F(Driving, BarrierOpensForTheBodyAndClosesBehindIt) {
  GameObject* gate = Box("Barrier", {0, 1, 20}, {10, 3, 10}, true);
  GameObject* arm = GameObject::Create("Arm", gate);
  auto* animation = gate->AddComponent<Animation>();
  // Each clip names the object it turns, its start and end angles and its length in seconds.
  // Closing starts at the 80 degrees where opening ends, so the arm doesn't jump between them.
  animation->clips = {{"Barrier Open", arm, {0, 0, 0}, {0, 0, 80}, 0.5f},
                      {"Barrier Close", arm, {0, 0, 80}, {0, 0, 0}, 0.5f}};
  gate->AddComponent<Barrier>();
  vertical = 1;
  // Waits for the first visible movement of the arm. If the gate stayed shut, the car would drive
  // on for up to 6 s and the position check below would catch it.
  for (int i = 0; i < 300 && arm->transform().localEulerAngles().z < 1; ++i) Frames(1);
  // Near face of the trigger: centre 20 less half of its depth of 10. The arm must have begun to
  // move before the car's position is 2.5 m past it, at 17.5.
  float gateZ = 20 - 5;
  EXPECT_LT(car->transform().position().z, gateZ + 2.5f);  // opened as the body came in
  // 30 frames are 0.6 s, enough for the 0.5 s clip to finish. The same wait follows the closing,
  // once the car is at 32, 7 m beyond the far face at 25.
  Frames(30);
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 80, 0.5f);
  for (int i = 0; i < 300 && car->transform().position().z < 32; ++i) Frames(1);
  Frames(30);
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 0, 0.5f);
}

TEST_F(Hazards, BarrierIgnoresTheCarsTriggerBox) {
  GameObject* gate = Box("Barrier", {0, 0, 0}, {4, 4, 4}, true);
  GameObject* arm = GameObject::Create("Arm", gate);
  gate->AddComponent<Animation>()->clips = {{"Barrier Open", arm, {}, {0, 0, 80}, 0.1f}};
  gate->AddComponent<Barrier>();
  Mover("Car Collider", "Car", {0, 0, 0});
  // 0.4 s is four times the clip's length, so an opening set off by this overlap would have
  // brought the arm to 80 degrees by now.
  Frames(20);
  EXPECT_EQ(arm->transform().localEulerAngles().z, 0);
}

TEST_F(Hazards, PickupsDisappearAndOnlyCoinsScore) {
  auto* economy = GameObject::Create("Economy")->AddComponent<GameEconomy>();
  auto* sound = GameObject::Create("Coin Sound")->AddComponent<SoundSource>();
  sound->setClip(std::make_shared<SoundClip>(GenerateSound(GeneratedSound::Coin)));
  Frames(1);  // the economy loads its stored counters when it starts
  struct Case {
    PowerUp kind;
    const char* collector;
    int points;
    bool taken;
  };
  const Case cases[] = {{PowerUp::coin, "Car", 1, true},
                        {PowerUp::fuel, "Car", 0, true},
                        {PowerUp::boost, "Car", 0, true},
                        {PowerUp::repair, "Car", 0, true},
                        {PowerUp::coin, "Player", 0, false}};
  float x = 0;
  // Counter and sound are reset for each row, so a coin taken earlier can't pass for a later one.
  // The sound is expected just where a point is scored: fuel, boost and repair vanish silently,
  // and a coin touched by the wrong tag stays where it is.
  for (const Case& c : cases) {
    economy->TempPoints = 0;
    sound->Stop();
    GameObject* pickup = Box("Pickup", {x, 0, 0}, {1, 1, 1}, true);
    auto* p = pickup->AddComponent<PowerUps>();
    p->bonus = c.kind;
    p->tagName = "Car";
    p->gameEconomy = economy;
    p->CoinSound = sound;
    Mover("Collector", c.collector, {x, 0, 0});
    Frames(2);
    EXPECT_EQ(economy->TempPoints, c.points) << static_cast<int>(c.kind);
    EXPECT_EQ(pickup->activeSelf(), !c.taken) << static_cast<int>(c.kind);
    EXPECT_EQ(sound->isPlaying(), c.points == 1) << static_cast<int>(c.kind);
    // Earlier collectors remain in the scene, so the next pickup is set 10 m away, out of their
    // reach.
    x += 10;
  }
}

TEST_F(Hazards, VanishingObjectsAnswerOnlyTheirTag) {
  GameObject* crate = Box("Crate", {0, 0, 0}, {1, 1, 1}, true);
  crate->AddComponent<DestroyObject>()->tagName = "Car";
  GameObject* sign = Box("Sign", {10, 0, 0}, {1, 1, 1}, true);
  sign->AddComponent<HideObject>()->tagName = "Car";
  Mover("Walker", "Player", {0, 0, 0});
  Mover("Walker", "Player", {10, 0, 0});
  Frames(2);
  // The reference turns false once its object is destroyed, which a raw pointer cannot show. The
  // sign is merely hidden and still exists, so its own active flag can be read at the end.
  Ref<GameObject> crateRef = crate;
  EXPECT_TRUE(crateRef);
  EXPECT_TRUE(sign->activeSelf());
  Mover("Car", "Car", {0, 0, 0});
  Mover("Car", "Car", {10, 0, 0});
  Frames(2);
  EXPECT_FALSE(crateRef);
  EXPECT_FALSE(sign->activeSelf());
}

class SlowMotion : public LevelScene {
 protected:
  SlowMotion() { time = GameObject::Create("Time Manager")->AddComponent<TimeManager>(); }
  // A test may end in the middle of a slow motion, and the reduced scale and step would then carry
  // over into the next test.
  ~SlowMotion() override {
    Time::setTimeScale(1);
    Time::setFixedDeltaTime(0.02f);
  }
  TimeManager* time = nullptr;
};

TEST_F(SlowMotion, TriggerSlowsTimeAndTheStepThenBothRecover) {
  GameObject* zone = Box("Slow Motion", {0, 0, 10}, {4, 4, 4}, true);
  zone->AddComponent<ShowMotion>()->timeManager = time;
  GameObject* car = Mover("Car", "Car", {0, 0, 0});
  Frames(2);
  car->transform().setPosition({0, 0, 10});
  Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f + 0.01f);  // this frame's climb already ran
  // The physics step shrinks with the factor: 0.02 * 0.05 = 0.001. It stays there during the whole
  // climb and returns to 0.02 when the scale reaches 1.
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);
  Run(0.9);
  // The climb runs on unscaled time and takes 2 s per whole unit, so 0.01 per frame: 45 frames add
  // 0.45 to 0.06, giving 0.51. The next second would lead to 1.01, and the exact comparison with 1
  // shows that the scale is capped.
  EXPECT_NEAR(Time::timeScale(), 0.06f + 0.45f, 0.02f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);
  Run(1.0);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_FALSE(time->inSlowMotion());
}

TEST_F(SlowMotion, EachTriggerStartsOverFromTheFactor) {
  time->DoSlowMotion();
  Run(1);
  EXPECT_GT(Time::timeScale(), 0.5f);
  time->DoSlowMotion();
  // Read without stepping a frame: the second call itself drops the scale from about 0.55 back to
  // 0.05.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);
}

TEST_F(SlowMotion, PauseHoldsWithATimeManagerInTheLevel) {
  // No slow motion: a pause stays a pause, and other scales are left alone.
  for (float scale : {0.0f, 0.5f}) {
    Time::setTimeScale(scale);
    Run(3);
    EXPECT_EQ(Time::timeScale(), scale);
  }
  // Paused in the middle of a slow motion: held at 0; resuming finishes it.
  time->DoSlowMotion();
  // Half a second brings the scale to about 0.05 + 0.25 = 0.30. The 3 s pause is longer than the
  // 1.4 s the climb still needs, so a manager that kept climbing would have undone the pause.
  Run(0.5);
  manager->Pause();
  Run(3);
  EXPECT_EQ(Time::timeScale(), 0);
  float remaining = manager->totalTime;
  manager->Resume();
  // A single frame after resuming gives full speed and the normal step; the climb does not pick up
  // again from 0.30.
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_GT(remaining, 0);
}

TEST_F(SlowMotion, LeavingTheLevelInSlowMotionRestoresTheStep) {
  time->DoSlowMotion();
  // The manager goes away while the step is still 0.001, so its removal has to restore the step.
  // The check runs before the fixture's destructor, which would hide a step left small.
  Destroy(time->gameObject());
  Frames(1);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
}

// The fire-fighting hand-overs: vehicle -> on-foot character -> water hose.
class HandOver : public LevelScene {
 protected:
  HandOver() {
    // The map comes first because its shared instance is used below to set the target.
    GameObject::Create("Minimap")->AddComponent<Minimap>();
    vehicle = Mover("Vehicle", "Car", {0, 0, 0});
    manager->vehicle = vehicle;
    // Starts as a free body so that a test can see the hand-over make it kinematic. Gravity is off
    // because no floor is built here and it would fall away from the trigger's height.
    vehicle->GetComponent<Rigidbody>()->setKinematic(false);
    vehicle->GetComponent<Rigidbody>()->setUseGravity(false);
    Minimap::Instance()->setTarget(vehicle);

    chaseCam = GameObject::Create("Main Camera");
    vehicleControls = GameObject::Create("Vehicle Controls");
    holder = GameObject::Create("Fire Fighter");
    character = Mover("Character", "Player", {0, 0, 30}, holder);
    playerControls = GameObject::Create("Player Controls");
    characterCam = GameObject::Create("Character Camera");
    characterCam->AddComponent<ChaseCamera>();
    hose = GameObject::Create("Water Player");
    hoseControls = GameObject::Create("Hose Controls");
    fireTrigger = GameObject::Create("Fire Trigger");
    // What belongs to the later stages starts switched off, so finding it active afterwards proves
    // that a hand-over turned it on.
    for (GameObject* o : {character, playerControls, characterCam, hose, hoseControls, fireTrigger})
      o->SetActive(false);

    water = Box("Water Point", {0, 0, 40}, {2, 2, 2}, true);
    water->AddComponent<MinimapItem>();
    auto* through = water->AddComponent<ThroughWater>();
    through->Player = character;
    through->waterPlayer = hose;
    through->waterPlayerControls = hoseControls;
    through->PlayerControls = playerControls;
    through->characterCam = characterCam;
    through->LevelCompleteTrigger = fireTrigger;
    // The second trigger sleeps until the first one wakes it through NextTrigger, which fixes the
    // order of the stages and leaves one icon on the map at the start.
    water->SetActive(false);

    point = Box("Character Point", {0, 0, 10}, {4, 4, 4}, true);
    point->AddComponent<MinimapItem>();
    auto* p = point->AddComponent<OnCharacterPoint>();
    p->fireFighterPlayer = character;
    p->characterCam = characterCam;
    p->ChaseCam = chaseCam;
    p->VehicleControls = vehicleControls;
    p->playerControls = playerControls;
    p->NextTrigger = water;
    p->gameManager = manager;
    Frames(2);
  }
  GameObject *vehicle, *chaseCam, *vehicleControls, *holder, *character, *playerControls, *characterCam,
      *hose, *hoseControls, *fireTrigger, *water, *point;
};

TEST_F(HandOver, VehicleToCharacterToHoseEachFiringOnce) {
  ASSERT_EQ(Minimap::Instance()->items().size(), 1u);  // the armed trigger's icon
  vehicle->transform().setPosition({0, 0, 10});
  Frames(2);
  EXPECT_TRUE(vehicle->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_TRUE(character->activeInHierarchy());
  EXPECT_FALSE(chaseCam->activeSelf());
  EXPECT_FALSE(vehicleControls->activeSelf());
  EXPECT_TRUE(playerControls->activeSelf());
  EXPECT_TRUE(characterCam->activeSelf());
  EXPECT_EQ(characterCam->GetComponent<ChaseCamera>()->target.get(), character);
  EXPECT_TRUE(water->activeSelf());
  EXPECT_FALSE(point->activeSelf());
  EXPECT_EQ(Minimap::Instance()->target(), character);
  EXPECT_TRUE(point->GetComponent<MinimapItem>()->removed());

  // The on-foot character reaches the hose.
  character->transform().setPosition({0, 0, 40});
  Frames(2);
  EXPECT_FALSE(character->activeSelf());
  EXPECT_FALSE(playerControls->activeSelf());
  EXPECT_FALSE(characterCam->activeSelf());
  EXPECT_TRUE(hose->activeSelf());
  EXPECT_TRUE(hoseControls->activeSelf());
  EXPECT_TRUE(fireTrigger->activeSelf());
  EXPECT_EQ(Minimap::Instance()->target(), hose);
  EXPECT_TRUE(water->GetComponent<MinimapItem>()->removed());
  EXPECT_FALSE(water->activeSelf());
}

// On foot the figure walks relative to a camera that comes on looking toward the next
// goal, and the figure faces it too.
TEST_F(HandOver, TheOnFootCameraComesOnFacingTheNextGoal) {
  GameObject* walker = GameObject::Create("Walker", holder);
  walker->transform().setPosition({20, 0, 30});
  auto* controller = walker->AddComponent<CharacterController>();
  walker->SetActive(false);
  GameObject* footCam = GameObject::Create("On Foot Camera");
  auto* camera = footCam->AddComponent<OnFootCamera>();
  footCam->SetActive(false);
  auto* p = point->GetComponent<OnCharacterPoint>();
  // Replaces the fixture's character and camera before the vehicle arrives, since the hand-over
  // acts on whatever the point refers to at that moment.
  p->fireFighterPlayer = walker;
  p->characterCam = footCam;

  vehicle->transform().setPosition({0, 0, 10});
  Frames(2);
  ASSERT_TRUE(footCam->activeSelf());
  EXPECT_EQ(camera->target.get(), walker);
  EXPECT_EQ(controller->view.get(), footCam);
  // The walker stands to one side of the goal on purpose. The direction is (-20, 0, 10)
  // normalized, about (-0.89, 0, 0.45), so a figure or camera left facing +z would score 0.45 and
  // fail the 0.99 limit, which allows about 8 degrees.
  const Vec3 toWater = Normalize(Vec3{0, 0, 40} - Vec3{20, 0, 30});
  Vec3 look = footCam->transform().forward();
  // The camera may look down at the figure, so its height part is dropped and just the heading is
  // compared.
  look.y = 0;
  EXPECT_GT(Dot(Normalize(look), toWater), 0.99f);
  EXPECT_GT(Dot(walker->transform().forward(), toWater), 0.99f);
}

TEST_F(HandOver, WrongTagsDoNotHandOver) {
  Mover("Walker", "Player", {0, 0, 10});
  Frames(2);
  EXPECT_TRUE(point->activeSelf());
  EXPECT_FALSE(character->activeSelf());
  // Switched on by hand because the first hand-over, which would normally wake it, has rightly not
  // taken place. A body tagged "Car" must then leave it armed, just as one tagged "Player" left
  // the first point.
  water->SetActive(true);
  Mover("Other Car", "Car", {0, 0, 40});
  Frames(2);
  EXPECT_TRUE(water->activeSelf());
  EXPECT_FALSE(hose->activeSelf());
}

TEST_F(Hazards, HoseAimPointFollowsTheAxesOnScaledTime) {
  GameObject* hose = GameObject::Create("Water Player");
  GameObject* aim = GameObject::Create("Aim", hose);
  // Turned so that movement along the point's own up axis shows as world z. One second at speed 4
  // should give z = 4 with y still 0, while movement along the world's up would show in y instead.
  aim->transform().setLocalRotation(Quat::LookRotation({0, -1, 0}, {0, 0, 1}));  // its up is ahead
  auto* pipe = hose->AddComponent<FirePipeController>();
  pipe->midPointSpeed = 4;
  pipe->exvatorMidPoint = aim;
  InputState::Main().SetAxisOverride("Vertical", 1);
  InputState::Main().SetAxisOverride("Horizontal", 0);
  Frames(50);
  InputState::Main().ClearAxisOverrides();
  Vec3 at = aim->transform().position();
  EXPECT_NEAR(at.z, 4, 0.1f);
  EXPECT_NEAR(at.y, 0, 1e-3f);
  // With time stopped, a second of full sideways input must not move the point; at normal scale
  // the same input would have time to shift it by metres.
  Time::setTimeScale(0);
  InputState::Main().SetAxisOverride("Horizontal", 1);
  Frames(50);
  InputState::Main().ClearAxisOverrides();
  Time::setTimeScale(1);
  EXPECT_NEAR(Distance(aim->transform().position(), at), 0, 1e-4f);
}

}  // namespace
}  // namespace kl::test
