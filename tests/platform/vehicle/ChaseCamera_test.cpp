/*
 * Drives a car on the flat track and checks the pose its chase camera takes: the gap behind the
 * target, the lag in turns, switching views, disabling, and walls in between. The fixture aims the
 * camera at the car, then each test sets input axes, ticks the engine and compares the two poses.
 * Expected distances, heights and fields of view are read from `views`, so they follow a retuned
 * view, though some tests rely on the order and number of views.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/SceneCamera.h"
#include "tests/platform/vehicle/DrivingScene.h"

namespace kl::test {
namespace {

class ChaseScene : public DrivingScene {
 protected:
  ChaseScene() {
    cam = GameObject::Create("Chase Cam")->AddComponent<ChaseCamera>();
    cam->target = car;
  }
  ChaseCamera* cam = nullptr;
};

TEST_F(ChaseScene, SitsBehindAndAboveItsTargetLookingAtIt) {
  Seconds(1);
  const ChaseView& v = cam->views[0];
  Vec3 car_at = Position();
  // The car still faces +z here, so "behind" is simply a smaller z.
  EXPECT_NEAR(cam->position().z, car_at.z - v.distance, 0.05f);
  EXPECT_NEAR(cam->position().y, car_at.y + v.height, 0.05f);
  EXPECT_GT((cam->rotation() * Vec3::Forward()).z, 0.9f);
  EXPECT_EQ(cam->transform().position(), cam->position());
  EXPECT_EQ(cam->fov(), v.fov);
}

TEST_F(ChaseScene, KeepsItsDistanceAtSpeedAndSwingsRoundAfterATurn) {
  auto flatGap = [&] {
    Vec3 d = Position() - cam->position();
    d.y = 0;
    return Length(d);
  };
  axes["Vertical"] = 1;
  for (int i = 0; i < 6; ++i) {
    Seconds(1);
    EXPECT_NEAR(flatGap(), cam->views[0].distance, 0.01f) << "after " << i + 1 << " s";
  }
  // Without this the gap checks above would also pass for a car that barely moved.
  ASSERT_GT(controller->speedKmh(), 60);
  // A turn: the camera follows the heading with a lag, then sits behind again.
  axes["Horizontal"] = 1;
  Seconds(1.5f);
  axes["Horizontal"] = 0;
  Vec3 ahead = car->transform().forward();
  Vec3 view = cam->rotation() * Vec3::Forward();
  EXPECT_LT(Dot(ahead, view), 0.999f);  // still swinging round
  Seconds(3);
  ahead = car->transform().forward();
  view = cam->rotation() * Vec3::Forward();
  // Height is left out, because the camera looks down at the car even when it is squarely behind.
  EXPECT_GT(ahead.x * view.x + ahead.z * view.z, 0.95f);
}

TEST_F(ChaseScene, GivesItsFieldOfViewToTheSceneCameraBesideIt) {
  Seconds(0.1f);
  auto* drawn = cam->GetComponent<SceneCamera>();
  ASSERT_NE(drawn, nullptr);  // a chase camera brings its own
  EXPECT_EQ(SceneCamera::Drawn(), drawn);
  cam->SetView(1);
  Seconds(0.1f);
  EXPECT_EQ(drawn->fov, cam->views[1].fov);
}

TEST_F(ChaseScene, ChangeCameraCyclesThroughEveryView) {
  ASSERT_GE(cam->views.size(), 3u);
  std::vector<int> seen;
  // One pass more than there are views, to show the wrap: with four views the fifth entry is 0
  // again, and the fifth change leaves index 1, which the check after the ignored SetView expects.
  for (size_t i = 0; i <= cam->views.size(); ++i) {
    seen.push_back(cam->viewIndex());
    cam->ChangeCamera();
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
  cam->SetView(7);  // logged, ignored
  EXPECT_EQ(cam->viewIndex(), 1);

  cam->SetView(2);  // hood: rides on the vehicle
  Seconds(0.1f);
  EXPECT_EQ(cam->position(), car->transform().TransformPoint(cam->views[2].offset));
  EXPECT_EQ(cam->fov(), cam->views[2].fov);
}

TEST_F(ChaseScene, DisabledItHoldsStill) {
  Seconds(0.5f);
  cam->setEnabled(false);
  Vec3 held = cam->position();
  axes["Vertical"] = 1;
  Seconds(2);
  EXPECT_EQ(cam->position(), held);
  cam->setEnabled(true);
  engine.Tick(0.02);  // snaps back behind the vehicle on enabling
  EXPECT_NEAR(cam->position().z, Position().z - cam->views[0].distance, 0.01f);
}

// A wall across the road behind the car, between it and where the camera would be.
GameObject* WallBehind(const char* name, float z) {
  GameObject* wall = GameObject::Create(name);
  // `z` is the face toward the car: the box is 1 deep, so -3 gives a wall from -4 to -3, standing
  // on the road from height 0 to 5.
  wall->transform().setPosition({0, 2.5f, z - 0.5f});
  wall->AddComponent<BoxCollider>()->setSize({20, 5, 1});
  return wall;
}

TEST_F(ChaseScene, StopsShortOfAWallAtOnceAndEasesBackOutOnceClear) {
  WallBehind("Wall", -3);
  Seconds(1);
  const ChaseView& v = cam->views[0];
  auto flatGap = [&] {
    Vec3 d = Position() - cam->position();
    d.y = 0;
    return Length(d);
  };
  // Pulled in front of the wall's face, still looking at the car.
  EXPECT_GT(cam->position().z, -3 + v.clearance * 0.9f);
  EXPECT_LT(cam->position().z, Position().z);
  Vec3 look = Normalize(Position() + Vec3{0, v.lookHeight, 0} - cam->position());
  EXPECT_GT(Dot(cam->rotation() * Vec3::Forward(), look), 0.999f);

  // Driving away, the camera never passes through the wall and goes back out gently.
  axes["Vertical"] = 1;
  float least = 1e9f;
  bool eased = false;
  for (int i = 0; i < 100; ++i) {
    Seconds(0.02f);
    EXPECT_GT(cam->position().z, -3 + v.clearance * 0.9f) << "frame " << i;
    least = std::min(least, flatGap());
    // Counts as eased when the full-distance spot has cleared the wall by `clearance` but the
    // camera is still over half a unit short of it.
    if (Position().z - v.distance > -3 + v.clearance && flatGap() < v.distance - 0.5f) eased = true;
  }
  EXPECT_TRUE(eased) << "snapped back out as soon as the way was clear";
  axes["Vertical"] = 0;
  Seconds(4);
  EXPECT_NEAR(flatGap(), v.distance, 0.01f);
  // Proves the wall really pulled the camera in.
  EXPECT_LT(least, v.distance - 2);
}

TEST_F(ChaseScene, BodiesAndTriggersBetweenDoNotPullItIn) {
  // Same spot as the wall that stops the camera in the test above, so only the Rigidbody makes the
  // difference.
  GameObject* parked = WallBehind("Parked Van", -3);
  parked->AddComponent<Rigidbody>()->setKinematic(true);
  WallBehind("Zone", -4)->GetComponent<BoxCollider>()->setTrigger(true);
  Seconds(1);
  EXPECT_NEAR(cam->position().z, Position().z - cam->views[0].distance, 0.05f);
}

}  // namespace
}  // namespace kl::test
