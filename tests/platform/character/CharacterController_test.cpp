/*
 * Walks a character through a small physics world and checks where it ends up, what stops it and
 * which triggers notice it. Input comes from a table of axis values that a test sets, and the
 * engine then runs for a number of simulated seconds. Expected positions follow from walkSpeed and
 * the sizes of the boxes, with a little slack for starting and settling.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/character/CharacterController.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/TestAxes.h"

namespace kl::test {
namespace {

// Counts enters and leaves separately, so a visit reported twice or never ended shows up.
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
    // Centred at -0.5 and one unit high, so its top lies at y = 0. The walker starts slightly
    // above it and has to settle.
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
  // The view also tilts down by 20 degrees. The full walkSpeed is still expected along x, so the
  // tilt must not slow the walk.
  cam->transform().setEulerAngles({20, 90, 0});  // looking along +x
  character->view = cam;
  Vec3 from = Feet();
  Seconds(1);
  EXPECT_NEAR(Feet().x - from.x, character->walkSpeed, 0.3f);
  EXPECT_NEAR(Feet().z, from.z, 0.05f);
}

TEST_F(OnFoot, AWallStopsIt) {
  Box("Wall", {0, 1, 3}, {10, 2, 0.5f});
  axes["Vertical"] = 1;
  Seconds(3);
  // The wall's near face is at 3 - 0.25 = 2.75, and the walker's centre must stay its radius short
  // of that, give or take 0.05.
  EXPECT_LT(Feet().z, 3 - 0.25f - character->radius + 0.05f);
  EXPECT_GT(Feet().z, 2);
}

TEST_F(OnFoot, TriggersSeeItComeAndGo) {
  // The zone covers z from 2.5 to 3.5, so a walker that ends beyond 5 has gone in and out once.
  BoxCollider* zone = Box("Water Point", {0, 1, 3}, {2, 2, 1});
  zone->setTrigger(true);
  auto* stand = zone->gameObject()->AddComponent<HoseStand>();
  axes["Vertical"] = 1;
  Seconds(3);
  EXPECT_GT(Feet().z, 5);  // walks straight through a trigger
  EXPECT_EQ(stand->players, 1);
  EXPECT_EQ(stand->leaves, 1);
}

TEST_F(OnFoot, PlacedByCodeItCarriesOnFromThere) {
  Seconds(0.5f);
  // Moves the transform behind the controller's back. A controller that kept its own position
  // would pull the walker back to the start.
  walker->transform().setPosition({20, 0.05f, -10});
  Seconds(0.5f);
  EXPECT_NEAR(Feet().x, 20, 0.05f);
  EXPECT_NEAR(Feet().z, -10, 0.05f);
  EXPECT_TRUE(character->onGround());
}

}  // namespace
}  // namespace kl::test
