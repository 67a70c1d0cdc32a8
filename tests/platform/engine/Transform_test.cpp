#include <gtest/gtest.h>

#include "tests/platform/engine/Probe.h"

namespace kl::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(EngineTest, WorldPositionFollowsParentRotationAndScale) {
  GameObject* parent = GameObject::Create("P");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setEulerAngles({0, 90, 0});
  parent->transform().setLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("C", parent);
  child->transform().setLocalPosition({0, 0, 1});
  // +Z turned 90 degrees about Y is +X; scaled by 2.
  ExpectNear(child->transform().position(), {12, 0, 0});
  child->transform().setPosition({10, 5, 0});
  ExpectNear(child->transform().localPosition(), {0, 2.5f, 0});
}

TEST_F(EngineTest, ReparentKeepsWorldPose) {
  GameObject* parent = GameObject::Create("P");
  parent->transform().setPosition({3, 0, 0});
  parent->transform().setEulerAngles({0, 45, 0});
  GameObject* o = GameObject::Create("O");
  o->transform().setPosition({1, 2, 3});
  o->SetParent(parent);
  ExpectNear(o->transform().position(), {1, 2, 3});
  EXPECT_LT(Angle(o->transform().rotation(), Quat::Identity()), 1e-2f);
}

TEST_F(EngineTest, EulerAnglesRoundTrip) {
  struct Case { Vec3 in; };
  for (Case c : {Case{{10, 20, 30}}, Case{{0, 270, 0}}, Case{{350, 5, 0}}, Case{{0, 0, 180}}}) {
    GameObject* o = GameObject::Create("O");
    o->transform().setEulerAngles(c.in);
    ExpectNear(o->transform().eulerAngles(), c.in, 1e-2f);
  }
}

TEST_F(EngineTest, TranslateRotateAndLookAt) {
  GameObject* o = GameObject::Create("O");
  o->transform().setEulerAngles({0, 90, 0});
  o->transform().Translate({0, 0, 1});  // own forward is world +X now
  ExpectNear(o->transform().position(), {1, 0, 0});
  o->transform().Translate({0, 0, 1}, Space::World);
  ExpectNear(o->transform().position(), {1, 0, 1});
  o->transform().Rotate({0, -90, 0});
  ExpectNear(o->transform().forward(), {0, 0, 1});
  o->transform().LookAt(Vec3{1, 0, -5});
  ExpectNear(o->transform().forward(), {0, 0, -1});
}

}  // namespace
}  // namespace kl::test
