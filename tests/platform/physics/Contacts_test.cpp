#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/platform/physics/PhysicsScene.h"

namespace kl::test {
namespace {

class Contacts : public PhysicsScene {
 protected:
  // A ball gliding along +x without gravity, so it crosses what lies in its way.
  GameObject* Glider(const std::string& name, Vec3 from, float speed) {
    GameObject* o = Ball(name, from);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({speed, 0, 0});
    return o;
  }
};

TEST_F(Contacts, TriggerEntersOnceAndExitsOnceForBothSides) {
  GameObject* zone = StaticBox("Zone", {5, 0, 0}, {2, 2, 2}, true);
  zone->AddComponent<ContactLog>(log);
  GameObject* ball = Glider("Ball", {0, 0, 0}, 5);
  ball->setTag("Car");
  ball->AddComponent<ContactLog>(log);
  Steps(100);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "TriggerEnter:Zone<-Ball(Car)", "TriggerEnter:Ball<-Zone(Untagged)",
                     "TriggerExit:Zone<-Ball(Car)", "TriggerExit:Ball<-Zone(Untagged)"}));
  EXPECT_GT(ball->transform().position().x, 10);  // a trigger does not stop it
}

TEST_F(Contacts, CollisionTellsBothSidesWhoWasHit) {
  GameObject* ground = StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  ground->setTag("Ground");
  ground->AddComponent<ContactLog>(log);
  GameObject* ball = Ball("Ball", {0, 3, 0});
  ball->setTag("Car");
  auto* mine = ball->AddComponent<ContactLog>(log);
  Steps(150);  // lands and rests: one contact, one enter each
  EXPECT_EQ(log, (std::vector<std::string>{"CollisionEnter:Ground<-Ball(Car)",
                                           "CollisionEnter:Ball<-Ground(Ground)"}));
  EXPECT_EQ(mine->last.tag(), "Ground");
  EXPECT_EQ(mine->last.rigidbody, nullptr);
  EXPECT_NEAR(mine->last.normal.y, 1, 1e-3f);
  EXPECT_LT(mine->last.relativeVelocity.y, -5);  // it was falling when it met the ground
  EXPECT_NEAR(mine->last.point.y, 0, 0.2f);  // it sank in by about one step's fall
}

// A ball held against a wall is lifted clear for `gap` steps of 0.02 s and brought back
// at `speed`. A gap of a few steps is a manifold emptying as a scraping body bounces: the
// touch goes on. After a longer one, coming back hard is a new collision and drifting
// back gently is not, until it has been away so long that any return is a new touch. A
// trigger, which pushes nothing apart, sees the ball leave and come back whatever the gap.
struct Gap {
  bool trigger;
  int gap;
  float speed;
  std::vector<std::string> log;
};

class ContactGaps : public PhysicsScene, public ::testing::WithParamInterface<Gap> {};

TEST_P(ContactGaps, ATouchOutlastsABriefGapButNotALongOne) {
  const Gap& c = GetParam();
  StaticBox("Wall", {1, 0, 0}, {1, 4, 4}, c.trigger);
  GameObject* ball = Ball("Ball", {0, 0, 0});
  ball->AddComponent<ContactLog>(log);
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->setUseGravity(false);
  auto press = [&](float speed, int steps) {
    for (int i = 0; i < steps; ++i) {
      rb->setVelocity({speed, 0, 0});  // into the wall, as a car steered into it
      Steps(1);
    }
  };
  press(0.5f, 10);
  rb->MovePosition({-3, 0, 0});
  rb->setVelocity({});
  Steps(c.gap);
  rb->MovePosition({-c.speed * 0.03f, 0, 0});  // back at the wall within two steps
  press(c.speed, 10);
  rb->MovePosition({-3, 0, 0});  // and away for good: the touch ends once
  rb->setVelocity({});
  Steps(50);
  EXPECT_EQ(log, c.log);
}

const std::string kHit = "CollisionEnter:Ball<-Wall(Untagged)";
const std::string kIn = "TriggerEnter:Ball<-Wall(Untagged)", kOut = "TriggerExit:Ball<-Wall(Untagged)";

INSTANTIATE_TEST_SUITE_P(Flicker, ContactGaps,
                         ::testing::Values(Gap{false, 3, 5, {kHit}}, Gap{false, 15, 0.5f, {kHit}},
                                           Gap{false, 15, 5, {kHit, kHit}}, Gap{false, 40, 0.5f, {kHit, kHit}},
                                           Gap{true, 3, 0.5f, {kIn, kOut, kIn, kOut}}),
                         [](const ::testing::TestParamInfo<Gap>& info) {
                           return std::string(info.param.trigger ? "Trigger" : "Solid") + std::to_string(info.param.gap) +
                                  (info.param.speed < 2 ? "StepsBackGently" : "StepsBackHard");
                         });

// A ball pushed along a wall built of two flush blocks and sinking slowly onto a kerb,
// into a block across its path: sliding over the seam and settling on the kerb are the
// same scrape, the block ahead, met hard, a new collision.
TEST_F(Contacts, ScrapingOnToMoreSceneryIsOneTouchAndTheWallAheadAnother) {
  StaticBox("Near", {1, 0, 2}, {1, 2, 4});
  StaticBox("Far", {1, 0, 5.5f}, {1, 2, 3});
  StaticBox("Kerb", {0, -0.8f, 4}, {2, 0.2f, 10});
  StaticBox("Ahead", {0, 0, 9}, {4, 2, 1});
  GameObject* ball = Ball("Ball", {0, 0, 1});
  ball->AddComponent<ContactLog>(log);
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->setUseGravity(false);
  for (int i = 0; i < 100; ++i) {
    rb->setVelocity({0.5f, -0.5f, 6});
    Steps(1);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"CollisionEnter:Ball<-Near(Untagged)",
                                           "CollisionEnter:Ball<-Ahead(Untagged)"}));
  EXPECT_NEAR(ball->transform().position().z, 8, 0.05f);  // it did reach the block ahead
  EXPECT_NEAR(ball->transform().position().y, -0.2f, 0.05f);  // and settled on the kerb
}

// A body lowered onto a floor at a walking pace (a car's underside settling onto a
// kerb it rides over) meets it with no impact; the same body dropped onto it does.
TEST_F(Contacts, SettlingGentlyOntoAFloorIsNoCollisionButLandingOnItIs) {
  StaticBox("Floor", {0, -1, 0}, {60, 1, 10});
  GameObject* slow = Ball("Slow", {0, 0.05f, 0});
  GameObject* fast = Ball("Fast", {20, 0.05f, 0});
  slow->AddComponent<ContactLog>(log);
  fast->AddComponent<ContactLog>(log);
  for (GameObject* o : {slow, fast}) o->GetComponent<Rigidbody>()->setUseGravity(false);
  for (int i = 0; i < 30; ++i) {
    slow->GetComponent<Rigidbody>()->setVelocity({1, -0.2f, 0});
    fast->GetComponent<Rigidbody>()->setVelocity({1, -4, 0});
    Steps(1);
  }
  EXPECT_EQ(log, std::vector<std::string>{"CollisionEnter:Fast<-Floor(Untagged)"});
}

TEST_F(Contacts, StaticTriggerOverStaticGeometryStaysQuiet) {
  StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20})->AddComponent<ContactLog>(log);
  StaticBox("Pickup", {0, 0, 0}, {1, 1, 1}, true)->AddComponent<ContactLog>(log);
  Steps(20);
  EXPECT_TRUE(log.empty());
}

// A checkpoint that counts passes and switches itself off, as level objectives do.
// A body whose two "Car" boxes, side by side along Z, move along +X together.
void TwoBoxCar(std::vector<std::string>* log) {
  GameObject* car = GameObject::Create("Car");
  if (log) car->AddComponent<ContactLog>(*log);
  auto* rb = car->AddComponent<Rigidbody>();
  rb->setUseGravity(false);
  for (float z : {-0.6f, 0.6f}) {
    GameObject* side = GameObject::Create("Side", car);
    side->setTag("Car");
    side->transform().setLocalPosition({0, 0, z});
    side->AddComponent<BoxCollider>()->setSize({1, 1, 1});
  }
  rb->setVelocity({4, 0, 0});
}

struct Checkpoint : Component {
  void OnTriggerEnter(Collider& other) override {
    if (!other.CompareTag("Car")) return;
    ++passes;
    gameObject()->SetActive(false);
  }
  int passes = 0;
};

TEST_F(Contacts, DeactivatingInACallbackDropsThatObjectsPendingCallbacks) {
  GameObject* gate = StaticBox("Gate", {4, 0, 0}, {1, 3, 3}, true);
  auto* checkpoint = gate->AddComponent<Checkpoint>();
  gate->AddComponent<ContactLog>(log);
  // A vehicle whose two "Car" colliders reach the gate in the same step.
  TwoBoxCar(&log);
  Steps(100);
  EXPECT_EQ(checkpoint->passes, 1);
  // The gate's own log comes after the checkpoint and is already inactive; the car still
  // hears the first pair, then the exit the deactivation caused; the second pair is dropped.
  EXPECT_EQ(log, (std::vector<std::string>{"TriggerEnter:Car<-Gate(Untagged)",
                                           "TriggerExit:Car<-Gate(Untagged)"}));
}

struct Coin : Component {
  explicit Coin(int& pickups) : pickups(pickups) {}
  void OnTriggerEnter(Collider& other) override {
    if (!other.CompareTag("Car")) return;
    ++pickups;
    Destroy(gameObject());  // gone at the end of the frame, but picked up only once
  }
  int& pickups;
};

TEST_F(Contacts, DestroyingInACallbackDropsThatObjectsPendingCallbacks) {
  GameObject* coin = StaticBox("Coin", {4, 0, 0}, {1, 3, 3}, true);
  int pickups = 0;
  coin->AddComponent<Coin>(pickups);
  // Both "Car" boxes reach the coin in the same step.
  TwoBoxCar(nullptr);
  Steps(100);
  EXPECT_EQ(pickups, 1);
}

TEST_F(Contacts, ObjectDeactivatedOutsideCallbacksEndsItsTriggerContacts) {
  GameObject* zone = StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
  zone->AddComponent<ContactLog>(log);
  GameObject* ball = Glider("Ball", {0, 0, 0}, 0);
  Steps(2);
  ASSERT_EQ(log, std::vector<std::string>{"TriggerEnter:Zone<-Ball(Untagged)"});
  ball->SetActive(false);
  EXPECT_EQ(log.back(), "TriggerExit:Zone<-Ball(Untagged)");
  ball->SetActive(true);
  Steps(2);
  EXPECT_EQ(log.back(), "TriggerEnter:Zone<-Ball(Untagged)");
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(Contacts, DestroyedObjectEndsItsTriggerContactsAtFrameEnd) {
  GameObject* zone = StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
  zone->AddComponent<ContactLog>(log);
  GameObject* ball = Glider("Ball", {0, 0, 0}, 0);
  Steps(2);
  Destroy(ball);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"TriggerEnter:Zone<-Ball(Untagged)",
                                           "TriggerExit:Zone<-Ball(Untagged)"}));
}

TEST_F(Contacts, KinematicBodyMovedThroughATriggerIsSeen) {
  StaticBox("Zone", {3, 0, 0}, {1, 1, 1}, true)->AddComponent<ContactLog>(log);
  GameObject* car = GameObject::Create("Car");
  car->AddComponent<BoxCollider>();
  auto* rb = car->AddComponent<Rigidbody>();
  rb->setKinematic(true);
  for (int i = 1; i <= 30; ++i) {
    rb->MovePosition({0.2f * i, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"TriggerEnter:Zone<-Car(Untagged)",
                                           "TriggerExit:Zone<-Car(Untagged)"}));
}

struct Thrower : Component {
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

TEST_F(Contacts, ThrowingCallbackIsContainedAndOthersStillHear) {
  GameObject* zone = StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
  zone->AddComponent<Thrower>();
  zone->AddComponent<ContactLog>(log);
  Glider("Ball", {0, 0, 0}, 0);
  Steps(2);
  EXPECT_EQ(log, std::vector<std::string>{"TriggerEnter:Zone<-Ball(Untagged)"});
}

}  // namespace
}  // namespace kl::test
