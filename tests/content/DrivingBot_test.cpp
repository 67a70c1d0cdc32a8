// The driving bot plays the real "Game Play" scene, traffic and all, through the input a
// game controller feeds.
#include "game/level/bot/DrivingBot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "content/gameplay/GamePlayScene.h"
#include "game/level/FailCause.h"
#include "content/BotCourse.h"
#include "content/LevelBuilder.h"
#include "content/scenes/Scenes.h"
#include "game/level/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/RunServices.h"
#include "platform/input/InputState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/SteeringFlags.h"
#include "platform/vehicle/VehicleController.h"

namespace kl::content {
namespace {

// The bot's table of times (make par): each level's par, limit and star times.
struct ParEntry {
  double par = 0, fastest = 0, slowest = 0;
  float timeLimit = 0, three = 0, two = 0;
};
const std::map<int, ParEntry>& ParTable() {
  static const std::map<int, ParEntry> table = [] {
    std::map<int, ParEntry> t;
    std::ifstream in(KERBLINE_SOURCE_DIR "/content/levels/par.json");
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return t;
    const std::string starting = j.at("startingVehicle").get<std::string>();
    for (const auto& e : j.at("levels"))
      t[e.at("level").get<int>()] = {e.at("par").get<double>(), e.at("bot").at(starting).at(0).get<double>(),
                                     e.at("slowest").get<double>(), e.at("timeLimit").get<float>(),
                                     e.at("stars").at("three").get<float>(), e.at("stars").at("two").get<float>()};
    return t;
  }();
  return table;
}

class BotTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  BotTest() {
    SteeringFlags::ChangeController(0);
    physics.Install(engine);
    RegisterScenes(engine, {});
    GameObject* holder = GameObject::Create("Bot");
    DontDestroyOnLoad(holder);
    bot = holder->AddComponent<DrivingBot>();
    bot->courses = BotCourse;
  }
  ~BotTest() override { Time::setTimeScale(1); }  // a run may end in a slow-motion zone

  // Plays `level` with `vehicle` until the bot reports the end, or a while past the limit.
  const DrivingBot::Outcome* Play(int level, int vehicle) {
    Random::Seed(static_cast<unsigned>(level));
    PlayerPrefs::SetInt("Level", level);
    PlayerPrefs::SetInt("Vehicle", vehicle);
    engine.LoadSceneImmediately(kGamePlayScene);
    const float limit = ShippedLevels().at(static_cast<size_t>(level) - 1).timeLimit;
    engine.Tick(kFrame);  // the bot meets the new level's manager and forgets the last ending
    for (int i = 0; i < static_cast<int>((limit + 20) / kFrame) && !bot->outcome(); ++i) engine.Tick(kFrame);
    return bot->outcome() ? &*bot->outcome() : nullptr;
  }

  RunServices services;  // every run starts, and leaves, the process as a fresh program does
  Engine engine;
  PhysicsWorld physics;
  DrivingBot* bot = nullptr;
};

class BotRun : public BotTest, public ::testing::WithParamInterface<int> {};

TEST_P(BotRun, ClearsTheLevelWithTheStartingVehicleWithinItsLimit) {
  const int level = GetParam();
  const DrivingBot::Outcome* o = Play(level, 1);
  ASSERT_NE(o, nullptr) << "level " << level << ": never ended";
  EXPECT_TRUE(o->cleared) << DrivingBot::Describe(*o);
  EXPECT_EQ(o->level, level);
  EXPECT_EQ(o->vehicle, 1);
  EXPECT_GT(o->seconds, 0);
  EXPECT_LT(o->seconds, ShippedLevels().at(static_cast<size_t>(level) - 1).timeLimit);
  // The table the limits come from is the bot's drive of today's level: this run, with
  // traffic of its own, lies within the spread of the table's runs (give or take a
  // little more). A level or a vehicle that drives differently now needs `make par`.
  auto entry = ParTable().find(level);
  ASSERT_NE(entry, ParTable().end()) << "level " << level << " is not in content/levels/par.json";
  EXPECT_GE(o->seconds, entry->second.fastest * 0.85) << "level " << level << ": par.json is out of date; run make par";
  EXPECT_LE(o->seconds, entry->second.slowest * 1.15) << "level " << level << ": par.json is out of date; run make par";
  // Its hands are off the controls once the level is over.
  EXPECT_EQ(InputState::Main().Axis("Vertical"), 0);
}

// The forklift's lowered tines ride a hand's width over a bridge's deck: crossing the
// river on the bridge is no fall into it, however the run ends.
TEST_F(BotTest, TheForkliftCrossesTheBridgesWithoutFallingIn) {
  for (int level : {6, 11}) {
    const DrivingBot::Outcome* o = Play(level, 6);
    ASSERT_NE(o, nullptr) << "level " << level << ": never ended";
    EXPECT_NE(o->reason, FailCause::kRiver) << "level " << level;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, BotRun, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// Each level's limit and star times are the ones the table worked out from its par: a
// clean drive has a third more time than the bot took (at least 8 s more, and a tenth
// more than its slowest run), three stars ask for a tenth more at most, two for a quarter.
TEST(ParTable, EveryLevelsLimitAndStarsComeFromItsPar) {
  ASSERT_EQ(ParTable().size(), static_cast<size_t>(kLevelCount));
  for (int n = 1; n <= kLevelCount; ++n) {
    const ParEntry& e = ParTable().at(n);
    const LevelData& level = ShippedLevels().at(static_cast<size_t>(n) - 1);
    ASSERT_GT(e.par, 0) << n;
    // Rounded up to whole seconds, past any binary fraction's last digits.
    auto up = [](double x) { return static_cast<float>(std::ceil(std::round(x * 1e4) / 1e4)); };
    EXPECT_EQ(level.timeLimit, up(std::max({e.par * 1.35, e.par + 8, e.slowest * 1.1}))) << "level " << n;
    EXPECT_EQ(level.stars.three, up(e.par * 1.1)) << "level " << n;
    EXPECT_EQ(level.stars.two, up(e.par * 1.25)) << "level " << n;
    EXPECT_EQ(level.timeLimit, e.timeLimit) << "level " << n;
    EXPECT_EQ(level.stars.three, e.three) << "level " << n;
    EXPECT_EQ(level.stars.two, e.two) << "level " << n;
  }
}

// The same bot object plays the next level a run loads, and reports each on its own.
TEST_F(BotTest, PicksUpEachNewLevelItIsLoadedInto) {
  const DrivingBot::Outcome* first = Play(1, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->level, 1);
  const DrivingBot::Outcome* second = Play(2, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->level, 2);
  EXPECT_TRUE(second->cleared) << DrivingBot::Describe(*second);
}

// Left nose against a shop front across the road, it backs off, turns onto the road and
// still makes the level.
TEST_F(BotTest, BacksOffAWallItIsStuckAgainstAndCarriesOn) {
  PlayerPrefs::SetInt("Level", 1);
  PlayerPrefs::SetInt("Vehicle", 1);
  engine.LoadSceneImmediately(kGamePlayScene);
  GameObject* car = FindObjectOfType<GameManager>()->vehicle.get();
  car->transform().setPosition({8.0f, 0.6f, 12});  // short of the first checkpoint
  car->transform().setEulerAngles({0, 90, 0});  // facing +x, the shops on the right of the road
  auto* controller = car->GetComponent<VehicleController>();
  float slowest = 0;
  for (int i = 0; i < 40 * 60 && !bot->outcome(); ++i) {
    engine.Tick(kFrame);
    slowest = std::min(slowest, controller->speedKmh());
  }
  ASSERT_TRUE(bot->outcome());
  EXPECT_TRUE(bot->outcome()->cleared) << DrivingBot::Describe(*bot->outcome());
  EXPECT_LT(slowest, -2) << "it never backed off";
}

TEST(BotReport, OneLineForEachEnding) {
  EXPECT_EQ(DrivingBot::Describe({3, 1, true, 41.256f, ""}), "bot: level 3 vehicle 1 cleared in 41.26 s");
  EXPECT_EQ(DrivingBot::Describe({7, 5, false, 20, "You left the road."}),
            "bot: level 7 vehicle 5 failed after 20.00 s: You left the road.");
}

}  // namespace
}  // namespace kl::content
