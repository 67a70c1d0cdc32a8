#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "tests/platform/vehicle/DrivingScene.h"

namespace kl::test {
namespace {

// Counts entries by colliders tagged "Car" and ignores the rest, so other parts of the vehicle do
// not add to the count.
struct FinishLine : Component {
  void OnTriggerEnter(Collider& other) override {
    if (other.CompareTag("Car")) ++carEnters;
  }
  int carEnters = 0;
};

TEST_F(DrivingScene, SettlesOnItsWheelsWithoutInput) {
  // The road's top is at y 0 (centre -0.5, height 1) and the car is placed at 0.8, so it needs
  // time to come to rest.
  Seconds(3);
  EXPECT_NEAR(Position().x, 0, 0.01f);
  EXPECT_NEAR(Position().z, 0, 0.05f);
  EXPECT_NEAR(controller->speedKmh(), 0, 0.2f);
  for (int i = 0; i < VehicleController::kWheels; ++i) EXPECT_TRUE(controller->wheelOnGround(i)) << i;
  EXPECT_GT(car->transform().up().y, 0.999f);
}

TEST_F(DrivingScene, GasDrivesItForwardIntoATriggerAhead) {
  GameObject* line = GameObject::Create("Finish");
  line->transform().setPosition({0, 1, 40});
  auto* box = line->AddComponent<BoxCollider>();
  box->setSize({12, 3, 1});
  box->setTrigger(true);
  auto* finish = line->AddComponent<FinishLine>();
  axes["Vertical"] = 1;
  Seconds(10);
  EXPECT_GT(Position().z, 45);
  EXPECT_NEAR(Position().x, 0, 0.5f);
  EXPECT_GT(controller->speedKmh(), 40);
  EXPECT_EQ(finish->carEnters, 1);  // the "Car" trigger box crossed it once
}

TEST_F(DrivingScene, SteeringTurnsItTowardTheSideSteered) {
  auto* rb = car->GetComponent<Rigidbody>();
  axes["Vertical"] = 1;
  Seconds(1);
  axes["Horizontal"] = 1;
  Seconds(1.5f);
  EXPECT_GT(Position().x, 2);
  EXPECT_GT(car->transform().forward().x, 0.5f);
  EXPECT_GT(rb->angularVelocity().y, 0.3f);  // yawing from +z toward +x

  axes["Horizontal"] = -1;
  Seconds(1.5f);
  // The yaw rate itself must change sign within the 1.5 s, which asks more than a heading that
  // starts to drift back.
  EXPECT_LT(rb->angularVelocity().y, -0.3f);
  EXPECT_GT(car->transform().up().y, 0.95f);  // and it stays on its wheels
}

// Gets it up to `kmh` straight ahead, then lets go of the gas.
#define UP_TO_SPEED(kmh)                                                                   \
  do {                                                                                     \
    axes["Vertical"] = 1;                                                                  \
    for (int i = 0; i < 50 * 20 && controller->speedKmh() < (kmh); ++i) engine.Tick(0.02); \
    axes["Vertical"] = 0;                                                                  \
  } while (false)

TEST_F(DrivingScene, AKeyboardTapAtSpeedIsANudgeNotASpin) {
  UP_TO_SPEED(72);
  // UP_TO_SPEED gives up after 50 * 20 = 1000 steps, or 20 s, so the speed has to be asserted. 72
  // km/h is 20 m/s.
  ASSERT_GE(controller->speedKmh(), 71);
  // Full steering shrinks with speed: at 20 m/s the wheels turn a few degrees.
  EXPECT_LT(controller->tuning.SteerAngleAt(72), 6);
  EXPECT_EQ(controller->tuning.SteerAngleAt(5), controller->tuning.maxSteerAngle);
  Vec3 before = car->transform().forward();
  axes["Horizontal"] = 1;
  Seconds(0.1f);  // a tap
  axes["Horizontal"] = 0;
  Seconds(2);
  Vec3 after = car->transform().forward();
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
  // the clamp. The angle has no sign, so the side is checked separately through x.
  float turned = std::acos(std::clamp(Dot(before, after), -1.0f, 1.0f)) * kRad2Deg;
  EXPECT_LT(turned, 10);
  EXPECT_GT(after.x, before.x);  // still toward the side steered
  // A held press still turns it round a bend.
  axes["Horizontal"] = 1;
  Seconds(3);
  axes["Horizontal"] = 0;
  after = car->transform().forward();
  // Still measured from the heading before the tap, so the tap's small turn is part of this angle.
  EXPECT_GT(std::acos(std::clamp(Dot(before, after), -1.0f, 1.0f)) * kRad2Deg, 30);
  EXPECT_GT(car->transform().up().y, 0.95f);
}

TEST_F(DrivingScene, ASideKnockShovesItButLeavesItOnItsWheels) {
  UP_TO_SPEED(50);
  // A traffic car's touch at the body's side, above the centre of mass.
  auto* rb = car->GetComponent<Rigidbody>();
  Vec3 side = car->transform().right();
  // A shove to the left at 6 m/s, joined by a roll of 7 rad/s about the forward axis, both added
  // to the motion the car already has.
  rb->setVelocity(rb->velocity() + side * -6.0f);
  rb->setAngularVelocity(rb->angularVelocity() + car->transform().forward() * 7.0f);
  float lowest = 1;
  for (int i = 0; i < 150; ++i) {
    engine.Tick(0.02);
    // The y of the up vector is the cosine of the lean. Over these 3 s it may drop to 0.5, which
    // is 60 degrees, but must end above 0.98, about 11 degrees.
    lowest = std::min(lowest, car->transform().up().y);
  }
  EXPECT_GT(lowest, 0.5f);
  EXPECT_GT(car->transform().up().y, 0.98f);
}

TEST_F(DrivingScene, AccelerationFadesThroughTheGearsTowardATopSpeedOfPowerAndDrag) {
  for (float z = 300; z < 1500; z += 150) {  // a longer road ahead, in tiles the wheels' rays find cleanly
    GameObject* road = GameObject::Create("Road Ahead");
    road->transform().setPosition({0, -0.5f, z + 75});
    road->AddComponent<BoxCollider>()->setSize({40, 1, 150});
  }
  axes["Vertical"] = 1;
  Seconds(2);  // settled and away
  float at[7] = {};
  int gear = controller->gear(), shifts = 0;
  for (int s = 0; s <= 6; ++s) {
    if (s > 0) {
      for (int i = 0; i < 50 * 5; ++i) {
        engine.Tick(0.02);
        EXPECT_LE(controller->rpm(), controller->tuning.redlineRpm);
        if (controller->gear() != gear) {
          EXPECT_EQ(controller->gear(), gear + 1);  // flat out it only changes up
          gear = controller->gear();
          ++shifts;
        }
      }
    }
    at[s] = controller->speedKmh();
  }
  EXPECT_GE(shifts, 3);
  // Every five seconds it gains less than in the five before, at the end a small share
  // of the first, well below what the top gear could reach at the redline.
  for (int s = 1; s < 6; ++s) EXPECT_GT(at[s] - at[s - 1], at[s + 1] - at[s]) << s;
  EXPECT_LT(at[6] - at[5], (at[1] - at[0]) * 0.2f);
  EXPECT_GT(at[6], 120);
  EXPECT_LT(at[6], controller->tuning.GearedTopSpeed() * 0.8f);
  // Let go: drag and rolling resistance slow it, gently.
  axes["Vertical"] = 0;
  Seconds(3);
  EXPECT_LT(controller->speedKmh(), at[6] - 5);
  EXPECT_GT(controller->speedKmh(), at[6] - 40);
}

TEST_F(DrivingScene, BrakesStopItAndOnlyAHeldPressAtAStandstillReverses) {
  UP_TO_SPEED(100);
  axes["Vertical"] = -1;
  float from = Position().z;
  int steps = 0;
  while (controller->speedKmh() > 1 && steps < 500) {
    engine.Tick(0.02);
    EXPECT_TRUE(controller->braking());
    ++steps;
  }
  float metres = Position().z - from, v = 100 / 3.6f;
  EXPECT_NEAR(v * v / (2 * metres), 8.5f, 1.0f);  // a real car's hard stop, m/s²
  // Still held: it waits a moment at a standstill, then backs up.
  Seconds(controller->tuning.reverseDelay * 0.5f);
  EXPECT_GT(controller->gear(), 0);
  EXPECT_GT(controller->speedKmh(), -1);
  Seconds(3);
  EXPECT_EQ(controller->gear(), -1);
  EXPECT_TRUE(controller->reversing());
  EXPECT_LT(controller->speedKmh(), -5);
  EXPECT_GE(controller->speedKmh(), -controller->tuning.reverseTopSpeed - 2);
  // Gas while rolling back brakes it, then drives it forward in first.
  axes["Vertical"] = 1;
  Seconds(3);
  EXPECT_GT(controller->gear(), 0);
  EXPECT_GT(controller->speedKmh(), 5);
}

TEST_F(DrivingScene, TapsOfTheBrakeAtAStandstillNeverReverse) {
  for (int i = 0; i < 10; ++i) {
    axes["Vertical"] = -1;
    Seconds(controller->tuning.reverseDelay * 0.6f);
    axes["Vertical"] = 0;
    Seconds(0.1f);
  }
  EXPECT_EQ(controller->gear(), 1);
  EXPECT_NEAR(Position().z, 0, 0.1f);
}

TEST(VehicleWeight, SixTimesTheMassOnTheSameEngineIsSlowToGoAndToStop) {
  auto drive = [](float mass) {
    Engine engine;
    PhysicsWorld world;
    world.Install(engine);
    GameObject* ground = GameObject::Create("Road");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->setSize({100, 1, 600});
    VehicleTuning tuning;
    tuning.mass = mass;
    tuning.maxSuspensionForce *= mass / 1000;
    GameObject* car = BuildVehicle("Car", tuning);
    car->transform().setPosition({0, 0.8f, -250});
    auto* c = car->GetComponent<VehicleController>();
    float vertical = 1;
    c->setAxisReader([&vertical](std::string_view axis) { return axis == "Vertical" ? vertical : 0.0f; });
    RunSeconds(engine, 5);
    float speed = c->speedKmh();
    vertical = -1;
    float from = car->transform().position().z;
    for (int i = 0; i < 1000 && c->speedKmh() > 1; ++i) engine.Tick(0.02);
    return std::pair{speed, (car->transform().position().z - from) / (speed * speed)};
  };
  auto [carSpeed, carStop] = drive(1000);
  auto [heavySpeed, heavyStop] = drive(6000);
  EXPECT_LT(heavySpeed, carSpeed * 0.35f);
  EXPECT_GT(heavyStop, carStop * 4);  // metres per (km/h)²: the same brakes on six times the mass
}

// The same corner at the same speed, turned in with and without the hand brake.
TEST(VehicleHandBrake, PulledInATurnItSlowsAndTheTailSlidesOutWithoutEverReversing) {
  struct Corner {
    float turnSpeed, slipDeg, yawDeg, speed;
    int gear;
    bool reversing;
  };
  auto corner = [](bool handBrake) {
    Engine engine;
    PhysicsWorld world;
    world.Install(engine);
    GameObject* ground = GameObject::Create("Road");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->setSize({600, 1, 600});
    GameObject* car = BuildVehicle("Car");
    car->transform().setPosition({0, 0.8f, 0});
    auto* c = car->GetComponent<VehicleController>();
    TestAxes axes;
    c->setAxisReader(axes.Reader());
    axes["Vertical"] = 1;
    for (int i = 0; i < 50 * 20 && c->speedKmh() < 50; ++i) engine.Tick(0.02);
    axes["Vertical"] = 0;
    axes["Horizontal"] = 1;
    c->setHandBrakeReader([handBrake] { return handBrake; });
    Vec3 before = car->transform().forward();
    float worstSlip = 0;
    for (int i = 0; i < 50; ++i) {
      engine.Tick(0.02);
      Vec3 v = car->GetComponent<Rigidbody>()->velocity();
      v.y = 0;
      if (Length(v) > 1) {
        float cosine = std::clamp(Dot(Normalize(v), car->transform().forward()), -1.0f, 1.0f);
        worstSlip = std::max(worstSlip, std::acos(cosine) * kRad2Deg);
      }
    }
    float turnSpeed = c->speedKmh();
    float yaw = std::acos(std::clamp(Dot(before, car->transform().forward()), -1.0f, 1.0f)) * kRad2Deg;
    // Held on at a standstill it stays a brake, never a reverse gear.
    axes["Horizontal"] = 0;
    RunSeconds(engine, 4);
    return Corner{turnSpeed, worstSlip, yaw, c->speedKmh(), c->gear(), c->reversing()};
  };
  Corner plain = corner(false), pulled = corner(true);
  EXPECT_GT(pulled.slipDeg, plain.slipDeg + 8);   // the rear steps out
  EXPECT_GT(pulled.yawDeg, plain.yawDeg + 10);    // so it comes round further
  EXPECT_LT(pulled.turnSpeed, plain.turnSpeed - 10);  // and it sheds speed
  EXPECT_GT(pulled.gear, 0);
  EXPECT_FALSE(pulled.reversing);
  EXPECT_NEAR(pulled.speed, 0, 1);                // and it has stopped
}

TEST_F(DrivingScene, FrozenItStaysPutWhateverTheInput) {
  axes["Vertical"] = 1;
  Seconds(2);
  // The gas stays held throughout, so exact equality below means that neither input nor physics
  // moves a frozen car, and after Unfreeze it drives off without new input.
  controller->Freeze();
  EXPECT_TRUE(controller->frozen());
  Vec3 at = Position();
  Quat facing = car->transform().rotation();
  Seconds(2);
  EXPECT_EQ(Position(), at);
  EXPECT_EQ(car->transform().rotation(), facing);
  EXPECT_EQ(controller->engineForce(), 0);

  controller->Unfreeze();
  Seconds(2);
  EXPECT_GT(Position().z, at.z + 1);  // drives on once released
}

TEST_F(DrivingScene, PlacedByCodeItDrivesFromTheNewSpot) {
  Seconds(1);
  car->transform().setPosition({50, 0.8f, 50});
  // A yaw of 90 degrees turns forward from +z to +x, so the car must gain x and keep its z.
  car->transform().setEulerAngles({0, 90, 0});
  axes["Vertical"] = 1;
  Seconds(2);
  EXPECT_GT(Position().x, 52);
  EXPECT_NEAR(Position().z, 50, 0.5f);
}

TEST_F(DrivingScene, WheelModelsFollowTheSimulatedWheels) {
  Seconds(1);
  GameObject* wheel = car->Find("Wheel FR");
  ASSERT_NE(wheel, nullptr);
  Vec3 simulated = controller->wheelPosition(1);
  EXPECT_LT(Distance(wheel->transform().position(), simulated), 1e-5f);
  EXPECT_TRUE(controller->wheelOnGround(1));  // reading the pose keeps the contact
  EXPECT_GT(wheel->transform().position().x, 0);  // right is +x
  EXPECT_GT(wheel->transform().position().z, 0);  // front is +z
}

// Builds a new engine and world on each call, and takes its input from the frame number alone, so
// two calls get the same course.
Vec3 DriveAFixedCourse() {
  Engine engine;
  PhysicsWorld world;
  world.Install(engine);
  GameObject* ground = GameObject::Create("Road");
  ground->transform().setPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->setSize({600, 1, 600});
  GameObject* car = BuildVehicle("Car");
  car->transform().setPosition({0, 0.8f, 0});
  int frame = 0;
  car->GetComponent<VehicleController>()->setAxisReader([&frame](std::string_view axis) {
    // Full gas for the first 200 frames, then half the opposite way, with steering to the right
    // from frame 61 to 139. The reader sees the loop's counter by reference.
    if (axis == "Vertical") return frame < 200 ? 1.0f : -0.5f;
    return frame > 60 && frame < 140 ? 0.7f : 0.0f;
  });
  for (; frame < 300; ++frame) engine.Tick(1.0 / 60.0);
  return car->transform().position();
}

TEST(VehicleDeterminism, SameInputsEndAtTheSamePosition) {
  Vec3 first = DriveAFixedCourse();
  Vec3 second = DriveAFixedCourse();
  // Compared exactly, since a small drift would already mean that the runs differ. The length
  // check rules out two cars that match because neither moved.
  EXPECT_EQ(first, second);
  EXPECT_GT(Length(first), 5);
}

}  // namespace
}  // namespace kl::test
