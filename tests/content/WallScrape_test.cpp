#include <gtest/gtest.h>

#include <memory>

#include "content/gameplay/GamePlayScene.h"
#include "content/scenes/Scenes.h"
#include "game/level/GameManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/SteeringFlags.h"
#include "tests/game/level/EventRecorder.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

// Level 1 of the real "Game Play" scene, driven as a player who holds the pedal and
// taps Right: the car swerves into the row of shops and grinds along their fronts,
// bouncing off and back and sliding from one shop onto the next. That is one collision
// (or two, should it come off the wall and meet it again), not one for every bounce.
struct Tap {
  double at;  // seconds after the start when Right goes down, for 0.7 s
};

class WallScrape : public test::SceneTest, public ::testing::WithParamInterface<Tap> {
 protected:
  WallScrape() {
    Analytics::SetSink(std::make_unique<test::EventRecorder>(events));
    SteeringFlags::ChangeController(0);
    RegisterScenes(engine, {});
    Random::Seed(1);
    PlayerPrefs::SetInt("Level", 1);
    PlayerPrefs::SetInt("Vehicle", 1);
    engine.LoadSceneImmediately(kGamePlayScene);
    manager = FindObjectOfType<GameManager>();
    // The shops alone: no traffic car to meet on the way.
    if (GameObject* traffic = manager ? manager->tafficSpawner.get() : nullptr) traffic->SetActive(false);
  }
  ~WallScrape() override {
    InputState::Main().ClearAxisOverrides();
    Analytics::Close();
  }
  void Drive(double seconds, float steer) {
    InputState::Main().SetAxisOverride("Horizontal", steer);
    InputState::Main().SetAxisOverride("Vertical", 1);
    for (double t = 0; t < seconds; t += kFrame) {
      engine.Tick(kFrame);
      if (!hit && manager->health < full) hit = true;
      if (hit) scraped += kFrame;
    }
  }

  std::vector<std::string> events;
  GameManager* manager = nullptr;
  int full = 0;
  bool hit = false;
  double scraped = 0;  // seconds since the first hit
};

TEST_P(WallScrape, GrindingAlongTheShopsCostsAtMostTwoHealth) {
  ASSERT_NE(manager, nullptr);
  full = manager->health;
  Drive(GetParam().at, 0);
  Drive(0.7, 1);
  // The first hit, then three seconds of the car pressed along the shop fronts.
  for (int i = 0; i < 100 && !(hit && scraped >= 3); ++i) Drive(0.1, 0);
  ASSERT_TRUE(hit) << "the car never reached the shops";
  EXPECT_FALSE(manager->GameOver);
  EXPECT_GE(manager->health, full - 2);
}

INSTANTIATE_TEST_SUITE_P(Level1, WallScrape, ::testing::Values(Tap{0}, Tap{1}),
                         [](const ::testing::TestParamInfo<Tap>& info) {
                           return "RightAt" + std::to_string(static_cast<int>(info.param.at)) + "s";
                         });

}  // namespace
}  // namespace kl::content
