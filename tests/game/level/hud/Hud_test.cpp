// The level interface's own pieces on a small scene: the pointer to the next goal and
// the player's headlights.
#include <gtest/gtest.h>

#include <cmath>

#include "game/level/NextGoal.h"
#include "game/level/Task.h"
#include "game/level/hud/GoalPointer.h"
#include "game/level/hud/Headlights.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapIcon.h"
#include "platform/render/LightSource.h"
#include "platform/ui/Text.h"
#include "tests/game/level/LevelScene.h"

namespace kl::test {
namespace {

class HudPieces : public LevelScene {
 protected:
  HudPieces() {
    map = GameObject::Create("Map")->AddComponent<Minimap>();
    car = GameObject::Create("Car");
    map->setTarget(car);
  }
  GameObject* Goal(const char* name, Vec3 at, std::string_view icon = MinimapIcon::kObjective) {
    GameObject* o = GameObject::Create(name);
    o->transform().setPosition(at);
    o->AddComponent<MinimapItem>()->icon = icon;
    return o;
  }

  Minimap* map = nullptr;
  GameObject* car = nullptr;
};

// The next goal is the map's first that is no traffic, is on and whose task is not done.
TEST_F(HudPieces, ThePointerTurnsToTheNextGoalNotDoneAndHidesWithoutOne) {
  GameObject* root = GameObject::Create("Goal Pointer");
  auto* pointer = GameObject::Create("HUD")->AddComponent<GoalPointer>();
  pointer->root = root;
  pointer->arrow = GameObject::Create("Arrow", root);
  pointer->distance = GameObject::Create("Distance", root)->AddComponent<Text>();
  Goal("Traffic", {0, 0, 5}, MinimapIcon::kTraffic);
  GameObject* done = Goal("Checkpoint 1", {0, 0, 10});
  done->AddComponent<Task>()->isComplete = true;
  GameObject* off = Goal("Checkpoint 2", {0, 0, 20});
  off->SetActive(false);
  GameObject* next = Goal("Checkpoint 3", {30, 0, 40});
  next->AddComponent<Task>();
  Frame();
  EXPECT_EQ(NextGoal(*map), next);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(pointer->distance->text(), "50 m");
  // Clockwise from the car's heading: atan2(30, 40) is about 36.9 degrees to the right.
  EXPECT_NEAR(pointer->arrow->transform().localEulerAngles().z, std::fmod(360 - 36.87f, 360), 0.1f);

  next->GetComponent<Task>()->isComplete = true;
  Frame();
  EXPECT_EQ(NextGoal(*map), nullptr);
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(HudPieces, HeadlightsFollowTheDrivenVehicleAndGoOutWithoutOne) {
  auto* lights = GameObject::Create("Headlights")->AddComponent<Headlights>();
  lights->manager = manager;
  lights->left = GameObject::Create("Left")->AddComponent<LightSource>();
  lights->right = GameObject::Create("Right")->AddComponent<LightSource>();
  Frame();
  EXPECT_FALSE(lights->left->enabled());
  EXPECT_FALSE(lights->right->enabled());

  car->transform().setPosition({10, 0, 0});
  car->transform().setEulerAngles({0, 90, 0});  // facing +x
  manager->vehicle = car;
  Frame();
  ASSERT_TRUE(lights->left->enabled());
  const Vec3 left = lights->left->transform().position(), right = lights->right->transform().position();
  EXPECT_NEAR(left.x, 10 + Headlights::kAhead, 1e-3f);
  EXPECT_NEAR(right.x, 10 + Headlights::kAhead, 1e-3f);
  EXPECT_NEAR(std::fabs(left.z - right.z), 2 * Headlights::kSpread, 1e-3f);
  EXPECT_NEAR(left.y, Headlights::kHeight, 1e-3f);
  const Vec3 beam = lights->left->transform().forward();
  EXPECT_GT(beam.x, 0.99f);
  EXPECT_LT(beam.y, 0);  // a little down, onto the road
}

}  // namespace
}  // namespace kl::test
