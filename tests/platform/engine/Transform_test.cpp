/*
 * Checks how a transform's local and world values follow from each other through its parents. The
 * first tests set one side and compare the other with numbers worked out by hand, within a
 * tolerance. The last compares the world values a transform keeps with Walk, which works them out
 * afresh from the local ones, and demands exact equality after each change in a list whose steps
 * build on one another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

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
  // The way back: the offset from the parent is (0, 5, 0), which a turn about Y leaves alone, and
  // dividing by the scale of 2 gives a local y of 2.5.
  child->transform().setPosition({10, 5, 0});
  ExpectNear(child->transform().localPosition(), {0, 2.5f, 0});
}

TEST_F(EngineTest, ReparentKeepsWorldPose) {
  GameObject* parent = GameObject::Create("P");
  parent->transform().setPosition({3, 0, 0});
  parent->transform().setEulerAngles({0, 45, 0});
  GameObject* o = GameObject::Create("O");
  o->transform().setPosition({1, 2, 3});
  // Keeping the world pose means new local values: o was not rotated, so under a parent turned 45
  // degrees about Y its local rotation becomes -45 degrees.
  o->SetParent(parent);
  ExpectNear(o->transform().position(), {1, 2, 3});
  EXPECT_LT(Angle(o->transform().rotation(), Quat::Identity()), 1e-2f);
}

TEST_F(EngineTest, EulerAnglesRoundTrip) {
  struct Case { Vec3 in; };
  // Angles come back in the range they were given in, so 350 must not return as -10 nor 270 as
  // -90.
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
  // Cancels the first turn, 90 - 90 = 0, so the object's forward is world +Z again.
  o->transform().Rotate({0, -90, 0});
  ExpectNear(o->transform().forward(), {0, 0, 1});
  // The object stands at (1, 0, 1) after the two moves, so this target lies straight along -Z from
  // it.
  o->transform().LookAt(Vec3{1, 0, -5});
  ExpectNear(o->transform().forward(), {0, 0, -1});
}

// World values walked up the chain from the local ones: what the kept values must equal,
// bit for bit, so a headless trace cannot change with the caching.
struct World {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};
// Recurses up to the root, whose local values are its world values, and combines them on the way
// back. With a parent at (10, 0, 0), turned 90 degrees about Y and scaled by 2, a local (0, 0, 1)
// is scaled to (0, 0, 2), turned to (2, 0, 0) and ends at (12, 0, 0). The order of operations and
// the one normalization per level matter, because the results are compared exactly.
World Walk(const Transform& t) {
  if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  const World up = Walk(*t.parent());
  return {up.position + up.rotation * Scale(up.scale, t.localPosition()), (up.rotation * t.localRotation()).Normalized(),
          Scale(up.scale, t.localScale())};
}

TEST_F(EngineTest, KeptWorldValuesFollowEveryChangeAboveAndEqualTheWalk) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", root);
  GameObject* leaf = GameObject::Create("Leaf", mid);
  GameObject* other = GameObject::Create("Other");
  other->transform().setPosition({-4, 1, 9});
  other->transform().setEulerAngles({0, 30, 10});
  leaf->transform().setLocalPosition({0.3f, 1.7f, -2.1f});
  leaf->transform().setLocalEulerAngles({12, 34, 56});
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // Each step starts from the state the one before it left, so moving or removing one changes what
  // the later ones test. Both forms of SetParent occur: by default the world pose is kept and the
  // local values change, with false it is the other way round.
  const std::vector<Step> steps = {
      {"root moved", [&] { root->transform().setPosition({5, 0, -3}); }},
      {"root turned", [&] { root->transform().setEulerAngles({0, 77, 0}); }},
      {"root scaled", [&] { root->transform().setLocalScale({2, 1, 0.5f}); }},
      {"mid local position", [&] { mid->transform().setLocalPosition({1, 2, 3}); }},
      {"mid local rotation", [&] { mid->transform().setLocalRotation(Quat::Euler({5, 0, 80})); }},
      {"mid rotated in itself", [&] { mid->transform().Rotate({0, 15, 0}); }},
      {"mid rotated in the world", [&] { mid->transform().Rotate({10, 0, 0}, Space::World); }},
      {"mid translated", [&] { mid->transform().Translate({0, 0, 2}); }},
      {"mid local euler", [&] { mid->transform().setLocalEulerAngles({0, 200, 0}); }},
      {"mid looks at", [&] { mid->transform().LookAt(Vec3{40, 3, 7}); }},
      {"mid moved under another, pose kept", [&] { mid->SetParent(other); }},
      {"mid moved back, local values kept", [&] { mid->SetParent(root, false); }},
      {"mid made a root", [&] { mid->SetParent(nullptr); }},
      {"mid under root again", [&] { mid->SetParent(root); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    (void)leaf->transform().position();  // keep the values, so the change must clear them
    step.change();
    // All three are compared because a change to the root has to reach leaf two levels down, while
    // a change to mid must leave the root's values as they were.
    for (GameObject* o : {root, mid, leaf}) {
      const World walked = Walk(o->transform());
      EXPECT_EQ(o->transform().position(), walked.position) << o->name();
      EXPECT_EQ(o->transform().rotation(), walked.rotation) << o->name();
      EXPECT_EQ(o->transform().lossyScale(), walked.scale) << o->name();
    }
  }
}

}  // namespace
}  // namespace kl::test
