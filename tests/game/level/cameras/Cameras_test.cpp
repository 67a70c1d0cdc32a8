// The game's own cameras and followers in a small level scene.
#include <gtest/gtest.h>

#include <cmath>

#include "game/level/cameras/CameraMove.h"
#include "game/level/cameras/CameraRotate.h"
#include "game/level/cameras/CameraRotation.h"
#include "game/level/cameras/GarageOrbit.h"
#include "game/level/cameras/MoveWithPlayer.h"
#include "game/level/cameras/OnFootCamera.h"
#include "game/level/cameras/PlayerFollow.h"
#include "game/level/cameras/TrailingCamera.h"
#include "tests/game/level/LevelScene.h"

namespace kl::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Looks at `at` from where the camera stands.
void ExpectLooksAt(const Transform& camera, Vec3 at) {
  Vec3 want = Normalize(at - camera.position());
  EXPECT_GT(Dot(camera.forward(), want), 0.9999f);
}

class Cameras : public LevelScene {
 protected:
  Cameras() {
    target = GameObject::Create("Target");
    camera = GameObject::Create("Camera");
  }
  GameObject* target = nullptr;
  GameObject* camera = nullptr;
};

TEST(CameraMoveAngles, ClampAngleWrapsOnceThenClamps) {
  struct Case {
    float angle, want;
  } cases[] = {{-400, -20}, {370, 10}, {-30, -20}, {90, 80}, {45, 45}, {-380, -20}, {720, 80}};
  for (Case c : cases) EXPECT_FLOAT_EQ(CameraMove::ClampAngle(c.angle, -20, 80), c.want) << c.angle;
}

TEST_F(Cameras, CameraMoveOrbitsOnlyWhileDraggingWithinItsPitchRange) {
  auto* orbit = camera->AddComponent<CameraMove>();
  orbit->target = target;
  target->transform().setPosition({1, 2, 3});
  Frames(1);
  Vec3 rest = camera->transform().position();
  orbit->AddPointerDelta({100, 0});  // not dragging: ignored
  Frames(3);
  EXPECT_EQ(camera->transform().position(), rest);

  orbit->setDrag(true);
  orbit->AddPointerDelta({100, 0});  // 10 units of "Mouse X": 10 * 250 * 0.02 = 50 degrees
  Frames(1);
  EXPECT_NEAR(orbit->yaw(), 50, 1e-3f);
  EXPECT_NEAR(Distance(camera->transform().position(), {1, 2, 3}), orbit->distance, 1e-3f);
  ExpectLooksAt(camera->transform(), {1, 2, 3});
  orbit->AddPointerDelta({0, 1000});  // far down the screen: pitch to the top limit
  Frames(1);
  EXPECT_FLOAT_EQ(orbit->pitch(), 80);
  orbit->AddPointerDelta({0, -5000});
  Frames(1);
  EXPECT_FLOAT_EQ(orbit->pitch(), -20);

  // A drag that starts and ends within a frame still turns it, once.
  orbit->AddPointerDelta({20, 0});
  orbit->setDrag(false);
  Frames(1);
  EXPECT_NEAR(orbit->yaw(), 60, 1e-3f);
  Frames(2);
  EXPECT_NEAR(orbit->yaw(), 60, 1e-3f);
}

TEST_F(Cameras, CameraRotateCirclesAtItsPitchAndKeepsItsAngleWithinATurn) {
  auto* spin = camera->AddComponent<CameraRotate>();
  Frames(5);
  EXPECT_EQ(camera->transform().position(), Vec3{});  // no target: stays put
  EXPECT_EQ(spin->rotX(), 0);
  spin->TargetLookAt = target;
  Run(3);
  // 35 degrees up, 20 away, looking at the target.
  Vec3 at = camera->transform().position();
  EXPECT_NEAR(Length(at), 20, 0.3f);
  EXPECT_NEAR(std::asin(at.y / Length(at)) * kRad2Deg, 35, 0.5f);
  ExpectLooksAt(camera->transform(), {});
  // Hours of turning: the angle stays in 0..360.
  Run(60 * 10, 0.1);
  EXPECT_GE(spin->rotX(), 0);
  EXPECT_LT(spin->rotX(), 360);
  // Yaw 90 turns +Z toward +X, so the point behind the target lies at -X.
  ExpectNear(spin->CalculatePosition(0, 90, 2), {-2, 0, 0}, 1e-5f, "yaw 90");
}

// A press hands the garage view from the turntable to the drag; two seconds after the
// release the turntable carries on from where the drag left the view.
TEST_F(Cameras, GarageOrbitTakesOverWhilePressedAndHandsBackAfterAPause) {
  auto* spin = camera->AddComponent<CameraRotate>();
  spin->TargetLookAt = target;
  auto* orbit = camera->AddComponent<CameraMove>();
  orbit->target = target;
  auto* control = camera->AddComponent<GarageOrbit>();
  control->spin = spin;
  control->orbit = orbit;
  Frames(5);
  ASSERT_TRUE(spin->enabled());

  control->Press();
  EXPECT_FALSE(spin->enabled());
  EXPECT_TRUE(orbit->drag);
  orbit->AddPointerDelta({100, 0});
  Frames(1);
  control->Release();
  const float left = orbit->yaw();
  Run(GarageOrbit::kResumeSeconds - 0.1);
  EXPECT_FALSE(spin->enabled());  // not yet
  Run(0.2);
  ASSERT_TRUE(spin->enabled());
  EXPECT_NEAR(spin->rotX(), left, spin->speed * 0.2f + 1e-3f);
}

TEST_F(Cameras, CameraRotationTurnsToItsTargetAndStrafes) {
  camera->transform().setPosition({0, 0, -10});
  auto* look = camera->AddComponent<CameraRotation>();
  look->target = target;
  Frames(10);
  EXPECT_EQ(camera->transform().position(), (Vec3{0, 0, -10}));  // speed 0: only turns
  ExpectLooksAt(camera->transform(), {});
  look->speed = 5;
  Run(1);
  EXPECT_GT(Length(camera->transform().position() - Vec3{0, 0, -10}), 4);
  ExpectLooksAt(camera->transform(), {});
}

TEST_F(Cameras, FollowersTakeTheManagersVehicle) {
  GameObject* vehicle = GameObject::Create("Vehicle");
  vehicle->transform().setPosition({4, 7, -2});
  manager->vehicle = vehicle;
  GameObject* marker = GameObject::Create("Marker");
  marker->transform().setPosition({0, 30, 0});
  marker->AddComponent<PlayerFollow>()->GameManagerScript = manager;
  GameObject* listener = GameObject::Create("Listener");
  listener->AddComponent<MoveWithPlayer>()->gameManager = manager;
  Frames(1);
  EXPECT_EQ(marker->transform().position(), (Vec3{4, 30, -2}));  // its own height
  EXPECT_EQ(listener->transform().position(), (Vec3{4, 7, -2}));
  GameObject* other = GameObject::Create("Other Vehicle");
  other->transform().setPosition({-9, 1, 9});
  manager->vehicle = other;  // read anew each late tick by one, taken once by the other
  Frames(1);
  EXPECT_EQ(listener->transform().position(), (Vec3{-9, 1, 9}));
  EXPECT_EQ(marker->transform().position(), (Vec3{4, 30, -2}));
}

TEST_F(Cameras, TrailingCameraSettlesBehindAndAboveAndHoldsWhilePaused) {
  target->transform().setPosition({3, 1, 5});
  manager->vehicle = target;
  camera->transform().setPosition({20, 12, 40});
  auto* trail = camera->AddComponent<TrailingCamera>();
  trail->GameManagerScript = manager;
  Run(10);
  ASSERT_EQ(trail->target.get(), target);
  ExpectNear(camera->transform().position(), {3, 2.5f, -1}, 0.01f, "6 behind along -z, 1.5 above");
  ExpectLooksAt(camera->transform(), {3, 1, 5});

  // Paused: it neither climbs nor turns toward a target that moved up, but still looks at it.
  Time::setTimeScale(0);
  target->transform().setPosition({3, 6, 5});
  Frames(30);
  EXPECT_NEAR(camera->transform().position().y, 2.5f, 1e-4f);
  ExpectLooksAt(camera->transform(), {3, 6, 5});
  Time::setTimeScale(1);
  Run(10);
  EXPECT_NEAR(camera->transform().position().y, 7.5f, 0.01f);

  // A designer's target wins over the manager's vehicle.
  GameObject* own = GameObject::Create("Own Target");
  GameObject* second = GameObject::Create("Second Camera");
  auto* set = second->AddComponent<TrailingCamera>();
  set->target = own;
  set->GameManagerScript = manager;
  Frames(1);
  EXPECT_EQ(set->target.get(), own);
}

// The figure turning never swings the camera, so the arrows keep their meaning; the
// camera only follows where the figure goes.
TEST_F(Cameras, OnFootCameraKeepsItsHeadingWhileTheFigureTurnsAndWalks) {
  target->transform().setPosition({0, 0, 0});
  GameObject* goal = GameObject::Create("Water Point");
  goal->transform().setPosition({30, 0, 0});  // due +x of the figure
  camera->SetActive(false);
  auto* foot = camera->AddComponent<OnFootCamera>();
  foot->target = target;
  foot->goal = goal;
  camera->SetActive(true);
  Frames(1);
  EXPECT_NEAR(foot->yaw(), 90, 1e-3f);
  ExpectNear(camera->transform().position(), {-foot->distance, foot->height, 0}, 1e-3f, "behind, toward -x");
  ExpectLooksAt(camera->transform(), {0, foot->lookHeight, 0});

  for (float heading : {180.0f, -90.0f, 30.0f}) {
    target->transform().setEulerAngles({0, heading, 0});
    Frames(5);
    EXPECT_NEAR(foot->yaw(), 90, 1e-3f) << heading;
  }
  target->transform().setPosition({4, 0, -6});
  Run(3);
  ExpectNear(camera->transform().position(), Vec3{4 - foot->distance, foot->height, -6}, 0.01f, "followed");
  Vec3 look = camera->transform().forward();
  EXPECT_NEAR(std::atan2(look.x, look.z) * kRad2Deg, 90, 0.1f);
}

// A wall behind the figure brings the camera in front of it; walking clear of it lets
// the camera back out to its distance.
TEST_F(Cameras, OnFootCameraStaysOnTheFiguresSideOfAWall) {
  target->transform().setPosition({0, 0, 0});
  Box("Wall", {0, 2, -3}, {10, 4, 0.4f}, false);  // 3 m behind, the camera wants 5
  camera->SetActive(false);
  auto* foot = camera->AddComponent<OnFootCamera>();
  foot->target = target;
  camera->SetActive(true);
  Frames(2);
  EXPECT_GT(camera->transform().position().z, -3 + 0.2f + foot->clearance - 0.05f);
  EXPECT_LT(camera->transform().position().z, 0);
  ExpectLooksAt(camera->transform(), {0, foot->lookHeight, 0});

  target->transform().setPosition({0, 0, 10});
  Run(3);
  EXPECT_NEAR(camera->transform().position().z, 10 - foot->distance, 0.01f);
}

}  // namespace
}  // namespace kl::test
