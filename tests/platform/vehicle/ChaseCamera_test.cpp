/*
 * Runs a chase camera on the vehicle of the driving scene and compares its pose and field of view
 * with the settings of the chosen view. The tests set axes by name, let time pass with Seconds,
 * then read car and camera together.
 */
#include <gtest/gtest.h>

#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/SceneCamera.h"
#include "tests/platform/vehicle/DrivingScene.h"

namespace kl::test {
namespace {

class ChaseScene : public DrivingScene {
 protected:
  // The base constructor has already built the car, so it can be the target here.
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
  EXPECT_NEAR(cam->position().z, car_at.z - v.distance, 0.05f);
  EXPECT_NEAR(cam->position().y, car_at.y + v.height, 0.05f);
  EXPECT_GT((cam->rotation() * Vec3::Forward()).z, 0.9f);
  EXPECT_EQ(cam->transform().position(), cam->position());
  EXPECT_EQ(cam->fov(), v.fov);
}

TEST_F(ChaseScene, KeepsItsDistanceAtSpeedAndSwingsRoundAfterATurn) {
  // Height is left out, so the gap can be compared with the view's distance alone.
  auto flatGap = [&] {
    Vec3 d = Position() - cam->position();
    d.y = 0;
    return Length(d);
  };
  axes["Vertical"] = 1;
  for (int i = 0; i < 6; ++i) {
    Seconds(1);
    // The gap must hold while speed builds up; a camera that trailed in position would fall
    // further back each second.
    EXPECT_NEAR(flatGap(), cam->views[0].distance, 0.01f) << "after " << i + 1 << " s";
  }
  ASSERT_GT(controller->speedKmh(), 60);
  // A turn: the camera follows the heading with a lag, then sits behind again.
  axes["Horizontal"] = 1;
  Seconds(1.5f);
  axes["Horizontal"] = 0;
  Vec3 ahead = car->transform().forward();
  Vec3 view = cam->rotation() * Vec3::Forward();
  // For unit vectors a dot product of 0.999 is about 2.6 degrees, so the camera must lag by at
  // least that much.
  EXPECT_LT(Dot(ahead, view), 0.999f);  // still swinging round
  Seconds(3);
  ahead = car->transform().forward();
  view = cam->rotation() * Vec3::Forward();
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
  // Runs once more than there are views, to show the wrap. Its four changes go 1, 2, 0, 1, which
  // is why the index is 1 after the ignored SetView below.
  for (size_t i = 0; i <= cam->views.size(); ++i) {
    seen.push_back(cam->viewIndex());
    cam->ChangeCamera();
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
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

}  // namespace
}  // namespace kl::test
