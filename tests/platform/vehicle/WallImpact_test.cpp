#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/Collision.h"
#include "tests/platform/vehicle/DrivingScene.h"

namespace kl::test {
namespace {

// The car coasting at 20 m/s into a long wall at an angle: what a hit costs in speed
// follows the impact. A glancing scrape keeps most of the speed, a head-on hit stops the
// car, and in between it keeps roughly the share of speed that runs along the wall.
struct Hit {
  float angle;     // degrees between the car's way and the wall
  float keptFrom;  // share of the speed it still has after the hit
  float keptTo;
};

struct Hits : Component {
  void OnCollisionEnter(const Collision&) override { ++count; }
  int count = 0;
};

class WallImpact : public DrivingScene, public ::testing::WithParamInterface<Hit> {};

TEST_P(WallImpact, SpeedLostFollowsTheAngleOfTheHit) {
  const Hit& hit = GetParam();
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().setPosition({4, 1.5f, 100});  // its face at x = 3.5, along +Z
  wall->AddComponent<BoxCollider>()->setSize({1, 3, 300});
  auto* hits = wall->AddComponent<Hits>();
  Seconds(1);
  car->transform().setRotation(Quat::Euler({0, hit.angle, 0}));
  Seconds(0.1f);
  auto* body = car->GetComponent<Rigidbody>();
  const float v0 = 20, rad = hit.angle * kDeg2Rad;
  body->setVelocity({std::sin(rad) * v0, 0, std::cos(rad) * v0});
  Seconds(1.2f);  // it has met the wall at every angle by now
  EXPECT_EQ(hits->count, 1);  // one hit, however long the car scrapes along
  const float kept = Length(body->velocity()) / v0;
  EXPECT_GE(kept, hit.keptFrom);
  EXPECT_LE(kept, hit.keptTo);
  EXPECT_GT(car->transform().up().y, 0.95f);  // on its wheels
  EXPECT_LT(Position().x, 3.5f - 0.8f);        // and on this side of the wall
}

INSTANTIATE_TEST_SUITE_P(Angles, WallImpact,
                         ::testing::Values(Hit{10, 0.85f, 1.0f}, Hit{30, 0.55f, 0.85f}, Hit{90, 0, 0.1f}),
                         [](const ::testing::TestParamInfo<Hit>& info) {
                           return "At" + std::to_string(static_cast<int>(info.param.angle)) + "Degrees";
                         });

}  // namespace
}  // namespace kl::test
