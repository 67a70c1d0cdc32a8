/*
 * Walks a character through a running engine and physics world with scripted axis values, then
 * checks where its feet end up. Tests set an axis, let simulated seconds pass and compare
 * position, ground speed or limb angles with what the controller's walkSpeed and radius predict.
 * The fixture holds the engine, physics, axes and ground; an axis value stays set until the test
 * changes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/character/CharacterController.h"
#include "platform/character/WalkCycle.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/TestAxes.h"

namespace kl::test {
namespace {

struct HoseStand : Component {
  void OnTriggerEnter(Collider& other) override {
    if (other.CompareTag("Player")) ++players;
  }
  void OnTriggerExit(Collider& other) override {
    if (other.CompareTag("Player")) ++leaves;
  }
  int players = 0, leaves = 0;
};

class OnFoot : public ::testing::Test {
 protected:
  OnFoot() {
    world.Install(engine);
    // Centred half a unit down and one unit thick, so its top lies at y = 0. It reaches 50 units
    // each way, which keeps it under the spots tests move the walker to, such as x = 30, z = 30.
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    walker = GameObject::Create("Fire Fighter");
    walker->transform().setPosition({0, 0.05f, 0});
    character = walker->AddComponent<CharacterController>();
    character->setAxisReader(axes.Reader());
  }
  BoxCollider* Box(const std::string& name, Vec3 at, Vec3 size) {
    GameObject* o = GameObject::Create(name);
    o->transform().setPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->setSize(size);
    return box;
  }
  void Seconds(float s) { RunSeconds(engine, s); }
  Vec3 Feet() const { return walker->transform().position(); }

  Engine engine;
  PhysicsWorld world;
  TestAxes axes;
  GameObject* walker = nullptr;
  CharacterController* character = nullptr;
};

TEST_F(OnFoot, StandsOnTheGroundTaggedPlayerWithACameraTarget) {
  Seconds(1);
  EXPECT_TRUE(character->onGround());
  EXPECT_NEAR(Feet().y, 0, 0.1f);
  EXPECT_EQ(walker->tag(), "Player");
  ASSERT_NE(character->cameraTarget(), nullptr);
  EXPECT_EQ(character->cameraTarget()->parent(), walker);
  EXPECT_NEAR(character->cameraTarget()->transform().position().y, Feet().y + 1.6f, 1e-4f);
}

TEST_F(OnFoot, WalksFromTheAxesRelativeToItsView) {
  axes["Vertical"] = 1;
  Seconds(2);
  EXPECT_NEAR(Feet().z, 2 * character->walkSpeed, 0.3f);
  EXPECT_NEAR(Feet().x, 0, 0.05f);
  EXPECT_GT(walker->transform().forward().z, 0.99f);  // faces where it walks

  GameObject* cam = GameObject::Create("Character Cam");
  cam->transform().setEulerAngles({20, 90, 0});  // looking along +x
  character->view = cam;
  // The forward axis is still held from the first half, so only the ground covered from here
  // counts.
  Vec3 from = Feet();
  Seconds(1);
  EXPECT_NEAR(Feet().x - from.x, character->walkSpeed, 0.3f);
  EXPECT_NEAR(Feet().z, from.z, 0.05f);
}

TEST_F(OnFoot, AWallStopsIt) {
  Box("Wall", {0, 1, 3}, {10, 2, 0.5f});
  axes["Vertical"] = 1;
  Seconds(3);
  // The wall's near face is at 3 - 0.25 = 2.75 and the body must stop its radius short of that,
  // with 0.05 of slack. The lower bound shows that it did walk up to the wall.
  EXPECT_LT(Feet().z, 3 - 0.25f - character->radius + 0.05f);
  EXPECT_GT(Feet().z, 2);
}

TEST_F(OnFoot, TriggersSeeItComeAndGo) {
  BoxCollider* zone = Box("Water Point", {0, 1, 3}, {2, 2, 1});
  zone->setTrigger(true);
  auto* stand = zone->gameObject()->AddComponent<HoseStand>();
  axes["Vertical"] = 1;
  // The zone spans z from 2.5 to 3.5, so this walk enters and leaves it once. Counts of exactly
  // one rule out a repeated call for each step spent inside.
  Seconds(3);
  EXPECT_GT(Feet().z, 5);  // walks straight through a trigger
  EXPECT_EQ(stand->players, 1);
  EXPECT_EQ(stand->leaves, 1);
}

TEST_F(OnFoot, PlacedByCodeItCarriesOnFromThere) {
  Seconds(0.5f);
  walker->transform().setPosition({20, 0.05f, -10});
  Seconds(0.5f);
  EXPECT_NEAR(Feet().x, 20, 0.05f);
  EXPECT_NEAR(Feet().z, -10, 0.05f);
  EXPECT_TRUE(character->onGround());
}

// The limbs swing with the speed over the ground: legs against each other, each arm
// against its leg, and the figure stands straight again once it stops.
TEST_F(OnFoot, LegsAndArmsSwingWithTheWalkAndSettleWhenItStops) {
  GameObject* limbs[4];
  const char* names[4] = {"Left Leg", "Right Leg", "Left Arm", "Right Arm"};
  for (int i = 0; i < 4; ++i) limbs[i] = GameObject::Create(names[i], walker);
  auto* cycle = walker->AddComponent<WalkCycle>();
  cycle->leftLeg = limbs[0];
  cycle->rightLeg = limbs[1];
  cycle->leftArm = limbs[2];
  cycle->rightArm = limbs[3];
  // Forward turned by the limb's own rotation: its y is zero for a straight limb and otherwise the
  // sine of the pitch, up to sign.
  auto pitch = [&](int i) { return limbs[i]->transform().localRotation() * Vec3::Forward(); };
  Seconds(0.5f);
  EXPECT_NEAR(cycle->swing(), 0, 1e-3f);  // standing
  EXPECT_NEAR(character->groundSpeed(), 0, 1e-3f);

  axes["Vertical"] = 1;
  float widest = 0;
  for (int frame = 0; frame < 90; ++frame) {
    Seconds(1.0f / 60);
    const Vec3 left = pitch(0), right = pitch(1), arm = pitch(2);
    EXPECT_NEAR(left.y, -right.y, 1e-3f);  // the legs mirror each other
    // Near the middle of the stride both values are close to zero and the sign of their product
    // means little, so those frames are skipped.
    if (std::abs(left.y) > 1e-3f) {
      EXPECT_LT(arm.y * left.y, 0) << "an arm swings against its leg, frame " << frame;
    }
    widest = std::max(widest, std::abs(left.y));
  }
  EXPECT_NEAR(character->groundSpeed(), character->walkSpeed, 0.2f);
  EXPECT_GT(cycle->swing(), 0.9f);
  EXPECT_GT(widest, std::sin(25 * kDeg2Rad));  // a real stride, not a twitch

  // Half speed: half the swing.
  axes["Vertical"] = 0.5f;
  Seconds(1);
  EXPECT_NEAR(cycle->swing(), 0.5f, 0.05f);

  axes["Vertical"] = 0;
  Seconds(1);
  EXPECT_LT(cycle->swing(), 0.01f);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(pitch(i).y, 0, 0.01f) << names[i];

  // Put somewhere by code is no walk.
  walker->transform().setPosition({30, 0.05f, 30});
  // A jump of 30 units along x in one frame of 1/60 s would read as 1800 units a second if it
  // counted as walking.
  Seconds(1.0f / 60);
  EXPECT_LT(character->groundSpeed(), 0.1f);
}

}  // namespace
}  // namespace kl::test
