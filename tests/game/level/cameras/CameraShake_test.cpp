// The chase camera's shake on a hit: a real vehicle driven into a wall on a floor.
#include "game/level/cameras/CameraShake.h"

#include <gtest/gtest.h>

#include "game/level/cameras/HitShake.h"
#include "platform/physics/Collision.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/SteeringFlags.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/game/level/LevelScene.h"

namespace kl::test {
namespace {

class Shake : public LevelScene {
 protected:
  Shake() {
    SteeringFlags::ChangeController(0);
    Box("Floor", {0, -0.5f, 0}, {400, 1, 400}, false, "Road");
    car = BuildVehicle("Vehicle");
    car->transform().setPosition({0, 0.8f, 0});
    car->GetComponent<VehicleController>()->setAxisReader(
        [this](std::string_view axis) { return axis == "Vertical" ? vertical : 0.0f; });
    GameObject* camera = GameObject::Create("Main Camera");
    chase = camera->AddComponent<ChaseCamera>();
    chase->target = car;
    shake = camera->AddComponent<CameraShake>();
    hits = car->AddComponent<HitShake>();
    hits->cameraShake = shake;
    hits->gameManager = manager;
    Frames(50, 0.01);  // settle on the wheels
  }
  // Drives at `throttle` until the first contact (the wall: settled, the wheels touch
  // nothing new), then lets go. Full throttle from 30 m meets the wall at about 20 m/s
  // along its normal; 0.15 from just short of it, at about 1.6 m/s.
  void DriveIntoWall(float throttle) {
    bool touched = false;
    auto* probe = car->AddComponent<ContactProbe>();
    probe->touched = &touched;
    vertical = throttle;
    for (int i = 0; i < 1500 && !touched; ++i) Frames(1, 0.01);
    vertical = 0;
    ASSERT_TRUE(touched);
  }
  Vec3 CameraAt() const { return chase->transform().position(); }

  struct ContactProbe : Component {
    bool* touched = nullptr;
    void OnCollisionEnter(const Collision&) override { *touched = true; }
  };

  float vertical = 0;
  GameObject* car = nullptr;
  ChaseCamera* chase = nullptr;
  CameraShake* shake = nullptr;
  HitShake* hits = nullptr;
};

TEST(HitShakeStrength, NothingBelowTheSoftSpeedThenRisingToFull) {
  struct Case {
    float speed, want;
  } cases[] = {{0, 0}, {3, 0}, {8.5f, 0.5f}, {14, 1}, {40, 1}};
  for (Case c : cases) EXPECT_FLOAT_EQ(HitShake::StrengthFor(c.speed, 3, 14), c.want) << c.speed;
}

TEST_F(Shake, AHardHitShakesTheCameraAndItSettlesExactlyWhereTheChaseCameraPutsIt) {
  Box("Wall", {0, 1, 30}, {20, 2, 1}, false);
  DriveIntoWall(1);
  Frames(1, 0.01);
  EXPECT_TRUE(shake->shaking());
  EXPECT_GT(Length(shake->offset()), 0.01f);
  EXPECT_NE(CameraAt(), chase->position());
  float most = 0;
  for (int i = 0; i < 10; ++i) {
    Frames(1, 0.01);
    most = std::max(most, Length(shake->offset()));
  }
  EXPECT_GT(most, 0.02f);
  EXPECT_LT(most, 0.5f);  // a shake, not a jolt out of the view
  Frames(25, 0.01);       // past the shake's 0.3 s
  EXPECT_FALSE(shake->shaking());
  EXPECT_EQ(shake->offset(), Vec3{});
  EXPECT_EQ(CameraAt(), chase->position());
}

TEST_F(Shake, ASoftTouchGivesNoShake) {
  // The wall just ahead of the bumper: a gentle roll into it.
  Box("Wall", {0, 1, 3.6f}, {20, 2, 1}, false);
  DriveIntoWall(0.15f);
  for (int i = 0; i < 30; ++i) {
    Frames(1, 0.01);
    EXPECT_EQ(shake->offset(), Vec3{});
  }
  EXPECT_EQ(CameraAt(), chase->position());
}

TEST_F(Shake, NoShakeOnceTheLevelHasEnded) {
  manager->LevelComplete = true;
  Box("Wall", {0, 1, 30}, {20, 2, 1}, false);
  DriveIntoWall(1);
  Frames(1, 0.01);
  EXPECT_FALSE(shake->shaking());
}

TEST_F(Shake, TimeScaleZeroHoldsTheShakeStillAndItFinishesAfterwards) {
  shake->Shake(1);
  Frames(5, 0.01);
  const Vec3 held = shake->offset();
  const Vec3 at = CameraAt();
  ASSERT_NE(held, Vec3{});
  Time::setTimeScale(0);
  Frames(100, 0.01);  // a second of pause: far beyond the shake's time
  EXPECT_EQ(shake->offset(), held);
  EXPECT_EQ(CameraAt(), at);
  EXPECT_TRUE(shake->shaking());
  Time::setTimeScale(1);
  Frames(30, 0.01);
  EXPECT_EQ(shake->offset(), Vec3{});
  EXPECT_EQ(CameraAt(), chase->position());
}

TEST_F(Shake, AWeakerHitDuringAStrongShakeDoesNotRestartIt) {
  shake->Shake(1);
  Frames(3, 0.01);
  shake->Shake(0.1f);  // far below what is left of the first
  Frames(28, 0.01);    // 0.31 s after the first: a restart would run to 0.33 s
  EXPECT_FALSE(shake->shaking());
  shake->Shake(0.1f);  // at rest, a weak hit is felt
  Frames(1, 0.01);
  EXPECT_TRUE(shake->shaking());
}

}  // namespace
}  // namespace kl::test
