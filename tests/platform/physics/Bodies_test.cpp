/*
 * Sets up small scenes, advances them by fixed steps of 0.02 seconds and checks where the bodies
 * end up. Changes made through a transform, a collider or a rigidbody are mostly judged after at
 * least one further step. Positions are compared with a tolerance because resting contacts settle
 * only approximately. The last test leaves the fixture aside and runs its own engine and world
 * twice to compare the results exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/MeshCollider.h"
#include "tests/platform/physics/PhysicsScene.h"

namespace kl::test {
namespace {

TEST_F(PhysicsScene, FallingBodyComesToRestOnStaticBox) {
  // The box is 1 high and centred at -0.5, which puts its top at y = 0. A ball of radius 0.5
  // therefore rests at 0.5.
  StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* ball = Ball("Ball", {0, 5, 0});
  Steps(150);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(Length(ball->GetComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST_F(PhysicsScene, ChildCollidersFormTheBodysShape) {
  StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* root = GameObject::Create("Crate");
  root->transform().setPosition({0, 3, 0});
  // The root has a body but no collider of its own. Its shape comes entirely from the child added
  // below.
  root->AddComponent<Rigidbody>();
  GameObject* part = GameObject::Create("Part", root);
  part->transform().setLocalPosition({0, 1, 0});
  part->AddComponent<BoxCollider>();
  Steps(150);
  // The child's box rests on the ground, one unit above the body's origin.
  EXPECT_NEAR(root->transform().position().y, -0.5f, 0.05f);
  EXPECT_EQ(part->GetComponent<BoxCollider>()->attachedRigidbody(), root->GetComponent<Rigidbody>());
}

// A lift on a heavy base: a part moved by code carries a crate up with it only when it
// is marked as moving on its body; otherwise the shape keeps the part where it was built.
TEST_F(PhysicsScene, APartMovedOnItsBodyCarriesWhatRestsOnIt) {
  StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 20});
  struct Rig {
    bool moves;
    GameObject* base;
    GameObject* plate;
    GameObject* crate;
    float rest;
  };
  std::vector<Rig> rigs;
  for (bool moves : {true, false}) {
    // The two rigs stand 16 units apart so that they can share one world without touching.
    float x = moves ? -8.0f : 8.0f;
    GameObject* base = GameObject::Create("Base");
    base->transform().setPosition({x, 0.5f, 0});
    base->AddComponent<BoxCollider>()->setSize({3, 1, 3});
    // The plate sticks out beyond the base, so the crate's weight pulls on one side. At 3000
    // against 40 the base stays level.
    base->AddComponent<Rigidbody>()->setMass(3000);
    GameObject* plate = GameObject::Create("Plate", base);
    // The plate's centre is at 0.5 + 0.6 = 1.1 and its top at 1.15, so a crate of height 1 rests
    // at 1.65. It starts at 1.7, just above.
    plate->transform().setLocalPosition({0, 0.6f, 2.5f});
    auto* plateBox = plate->AddComponent<BoxCollider>();
    plateBox->setSize({1.4f, 0.1f, 1.6f});
    plateBox->setMovesOnBody(moves);
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().setPosition({x, 1.7f, 2.5f});
    crate->AddComponent<BoxCollider>()->setSize({1, 1, 1});
    crate->AddComponent<Rigidbody>()->setMass(40);
    rigs.push_back({moves, base, plate, crate, 0});
  }
  // The crates must settle first, since the rise is measured from their resting height.
  Steps(50);
  for (Rig& r : rigs) {
    r.rest = r.crate->transform().position().y;
    ASSERT_NEAR(r.rest, 1.65f, 0.03f) << r.moves;  // on the plate's top
  }
  for (int i = 0; i < 100; ++i) {  // one metre in two seconds
    // Both plates' transforms move alike, 0.01 per step. Stepping after each move lets the marked
    // plate push the crate gradually, where one jump of a metre would put it inside the crate.
    for (Rig& r : rigs) r.plate->transform().setLocalPosition(r.plate->transform().localPosition() + Vec3{0, 0.01f, 0});
    Steps(1);
  }
  Steps(10);
  for (Rig& r : rigs) {
    float rise = r.crate->transform().position().y - r.rest;
    if (r.moves) {
      EXPECT_NEAR(rise, 1, 0.05f);
      EXPECT_NEAR(r.crate->transform().position().z, 2.5f, 0.05f);  // carried straight up
      EXPECT_NEAR(r.base->transform().position().y, 0.5f, 0.02f);   // the base stays put
    } else {
      // The unmarked plate's transform has risen, but its collision shape has stayed behind, and
      // the crate with it.
      EXPECT_NEAR(rise, 0, 0.02f);
    }
  }
}

TEST_F(PhysicsScene, KinematicBodyIgnoresForcesGravityAndContacts) {
  GameObject* slab = GameObject::Create("Slab");
  slab->transform().setPosition({0, 0, 0});
  slab->AddComponent<BoxCollider>()->setSize({4, 1, 4});
  auto* slabBody = slab->AddComponent<Rigidbody>();
  slabBody->setKinematic(true);
  GameObject* ball = Ball("Ball", {0, 3, 0});
  // Both calls come while the body is kinematic and must have no effect, neither now nor after it
  // turns dynamic again further down.
  slabBody->AddForce({0, 1000, 0});
  slabBody->AddForce({50, 0, 0}, ForceMode::Impulse);
  Steps(120);
  EXPECT_EQ(slab->transform().position(), (Vec3{0, 0, 0}));
  // The slab's top is at 0.5, and the ball's radius adds another 0.5.
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f);  // resting on it

  slabBody->setKinematic(false);
  Steps(10);
  EXPECT_LT(slab->transform().position().y, -0.1f);  // falls again once dynamic
}

// A body that passes through static colliders still meets other bodies, and lands on
// the ground again once it collides with static ones.
TEST_F(PhysicsScene, ABodyThatSkipsStaticCollidersStillMeetsBodies) {
  StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* ghost = Ball("Through", {-3, 3, 0});
  auto* body = ghost->GetComponent<Rigidbody>();
  body->setCollidesWithStatic(false);
  GameObject* slab = GameObject::Create("Slab");
  // The slab lies below the ground with its top at -2.5, so a ball can reach it only by passing
  // through the ground. It covers x from 1 to 5, which leaves the other ball at x = -3 to fall
  // past it.
  slab->transform().setPosition({3, -3, 0});
  slab->AddComponent<BoxCollider>()->setSize({4, 1, 4});
  slab->AddComponent<Rigidbody>()->setKinematic(true);
  GameObject* onSlab = Ball("On slab", {3, 3, 0});
  onSlab->GetComponent<Rigidbody>()->setCollidesWithStatic(false);
  Steps(90);
  EXPECT_LT(ghost->transform().position().y, -1);                   // through the ground
  EXPECT_NEAR(onSlab->transform().position().y, -2, 0.05f);         // on the kinematic slab below it
  body->setCollidesWithStatic(true);
  // By now the ball is far below the ground and falling fast. It has to be put back above the
  // ground, and its speed cleared, for the landing to be a fair check.
  ghost->transform().setPosition({-3, 3, 0});
  body->setVelocity({});
  Steps(120);
  EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsScene, MovingTheTransformTeleportsTheBody) {
  StaticBox("Ground", {0, -0.5f, 0}, {100, 1, 100});
  GameObject* ball = Ball("Ball", {0, 0.5f, 0});
  Steps(5);
  ball->transform().setPosition({30, 0.5f, -10});
  // One step is enough for the new transform position to reach the body. If the body's old
  // position won instead, the ball would jump back to x = 0.
  Steps(1);
  auto* rb = ball->GetComponent<Rigidbody>();
  EXPECT_NEAR(rb->position().x, 30, 0.01f);
  EXPECT_NEAR(rb->position().z, -10, 0.01f);
  EXPECT_NEAR(ball->transform().position().x, 30, 0.01f);
}

TEST_F(PhysicsScene, KinematicMovePositionGlidesThereInOneStep) {
  GameObject* lift = GameObject::Create("Lift");
  lift->AddComponent<BoxCollider>();
  auto* rb = lift->AddComponent<Rigidbody>();
  rb->setKinematic(true);
  rb->MovePosition({0, 2, 0});
  Steps(1);
  EXPECT_NEAR(lift->transform().position().y, 2, 1e-4f);
  // The further steps show that the body stops at the target and keeps no speed from the move.
  Steps(5);
  EXPECT_NEAR(lift->transform().position().y, 2, 1e-4f);
}

TEST_F(PhysicsScene, WithoutGravityABodyKeepsItsVelocity) {
  GameObject* ball = Ball("Ball", {0, 10, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->setUseGravity(false);
  // Drag would slow the ball, and it would fall short of 2 units per second * 50 steps * 0.02
  // seconds = 2.
  rb->setDrag(0);
  rb->setVelocity({2, 0, 0});
  Steps(50);  // one second
  EXPECT_NEAR(ball->transform().position().x, 2, 0.01f);
  EXPECT_NEAR(ball->transform().position().y, 10, 1e-4f);
}

TEST_F(PhysicsScene, InactiveColliderLeavesTheWorldAndComesBack) {
  GameObject* ground = StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* ball = Ball("Ball", {0, 0.5f, 0});
  ground->SetActive(false);
  Steps(25);
  EXPECT_LT(ball->transform().position().y, -0.5f);

  // The ball has sunk below the ground's surface. It is lifted and stopped before the ground
  // returns, or it would start out inside the box or beneath it.
  ball->transform().setPosition({0, 3, 0});
  ball->GetComponent<Rigidbody>()->setVelocity({});
  ground->SetActive(true);
  Steps(150);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsScene, RaycastFindsTheNearestSolidColliderPastTriggers) {
  StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  StaticBox("Zone", {0, 2, 0}, {2, 2, 2}, true);
  GameObject* ball = Ball("Ball", {5, 0.5f, 0});
  ball->GetComponent<Rigidbody>()->setKinematic(true);

  // No step has run yet, so the query must see colliders that were only just added. The ray passes
  // through the trigger between y = 3 and 1 before it meets the ground at distance 10.
  auto down = world.Raycast({0, 10, 0}, {0, -1, 0}, 50);
  ASSERT_TRUE(down);
  EXPECT_NEAR(down->distance, 10, 0.01f);
  EXPECT_NEAR(down->normal.y, 1, 1e-3f);
  EXPECT_EQ(down->collider->gameObject()->name(), "Ground");

  // At height 0.5 the ray runs above the ground's top and below the trigger, leaving only the ball
  // in its path.
  auto side = world.Raycast({0, 0.5f, 0}, {1, 0, 0}, 20);
  ASSERT_TRUE(side);
  EXPECT_EQ(side->collider->gameObject()->name(), "Ball");
  // The last argument is a body to leave out of the search, which lets an object cast from itself
  // without hitting its own colliders.
  EXPECT_FALSE(world.Raycast({0, 0.5f, 0}, {1, 0, 0}, 20, ball->GetComponent<Rigidbody>()));
  EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, 1, 0}, 50));
}

TEST_F(PhysicsScene, StaticMeshColliderCarriesABody) {
  GameObject* floor = GameObject::Create("Floor");
  // Four corners give valid indexes 0 to 3. The third triangle uses 9 and is dropped, while the
  // other two still form the whole square.
  floor->AddComponent<MeshCollider>()->SetTriangles(
      {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2, 0, 9, 1});
  EXPECT_EQ(floor->GetComponent<MeshCollider>()->triangleCount(), 2u);  // bad triangle dropped
  GameObject* ball = Ball("Ball", {0, 3, 0});
  Steps(150);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.06f);
}

// Builds a small pile from scratch in a fresh engine and world and reports where it ends.
std::vector<Vec3> RunPile() {
  // Engine and world are local, so each call starts without anything left from the last one. The
  // world is declared second and is therefore destroyed before the engine it was installed in.
  Engine engine;
  PhysicsWorld world;
  world.Install(engine);
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().setPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->setSize({30, 1, 30});
  std::vector<GameObject*> pile;
  for (int i = 0; i < 8; ++i) {
    GameObject* o = GameObject::Create("Box" + std::to_string(i));
    // The uneven offsets and tilts make the boxes tumble and hit one another, so a difference in
    // the order of contacts would show in the final positions.
    o->transform().setPosition({0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * i, 0.2f * i});
    o->transform().setEulerAngles({7.0f * i, 13.0f * i, 0});
    o->AddComponent<BoxCollider>();
    o->AddComponent<Rigidbody>();
    pile.push_back(o);
  }
  for (int i = 0; i < 200; ++i) engine.Tick(0.02);
  std::vector<Vec3> out;
  // Positions are copied out as values because the engine and world end with this function.
  for (GameObject* o : pile) out.push_back(o->transform().position());
  return out;
}

TEST(PhysicsDeterminism, SameSceneEndsInTheSamePlace) {
  std::vector<Vec3> first = RunPile();
  std::vector<Vec3> second = RunPile();
  // The comparison is exact on purpose: equal input and equal steps must give the same
  // floating-point results, so a tolerance would hide a loss of determinism.
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace kl::test
