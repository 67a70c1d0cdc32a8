/*
 * Checks the timed reveal of result stars, frame by frame. The fixture supplies four hidden star
 * objects and asks for three; Run ticks the engine and records the number showing, with an "e"
 * once the reveal has ended. Those strings pin down both the spacing of the stars and the moment
 * isEnd is set.
 */
#include "game/frontend/widgets/StarsFX.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kl {
namespace {

class StarsFXTest : public ::testing::Test {
 protected:
  StarsFXTest() {
    GameObject* o = GameObject::Create("Stars");
    fx = o->AddComponent<StarsFX>();
    for (int i = 0; i < 4; ++i) {
      GameObject* star = GameObject::Create("Star", o);
      // New objects are active, so the stars are hidden here to let Shown count from 0.
      star->SetActive(false);
      fx->starFX.emplace_back(star);
    }
    fx->Stars = 3;
  }
  ~StarsFXTest() override { SetLogSink({}); }
  int Shown() const {
    int n = 0;
    for (auto& s : fx->starFX) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  // Per frame of `dt`: how many stars are on, and whether the reveal has ended.
  std::vector<std::string> Run(int frames, double dt) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
      engine.Tick(dt);
      out.push_back(std::to_string(Shown()) + (fx->isEnd ? "e" : ""));
    }
    return out;
  }

  Engine engine;
  StarsFX* fx = nullptr;
};

// The first star comes in the first frame, with no wait. The others follow at frames 3 and 5, and
// the end comes at frame 7, a full delay after the last star.
TEST_F(StarsFXTest, StarsComeDelayApartAndTheRevealEndsOneDelayLater) {
  fx->delay = 0.5f;  // frames of 0.25 s: a star every second frame
  EXPECT_EQ(Run(8, 0.25), (std::vector<std::string>{"1", "1", "2", "2", "3", "3", "3e", "3e"}));
}

TEST_F(StarsFXTest, ZeroDelayShowsOneStarAFrame) {
  EXPECT_EQ(Run(5, 0.1), (std::vector<std::string>{"1", "2", "3", "3e", "3e"}));
}

// Six frames finish the first reveal, so Reset has to clear isEnd as well as hide the stars. The
// second run stops at two, which shows that the new count is used.
TEST_F(StarsFXTest, ResetHidesEveryStarAndRevealsAgain) {
  fx->Stars = 4;
  Run(6, 0.1);
  ASSERT_EQ(Shown(), 4);
  fx->Stars = 2;
  fx->Reset();
  EXPECT_EQ(Shown(), 0);
  EXPECT_FALSE(fx->isEnd);
  EXPECT_EQ(Run(4, 0.1), (std::vector<std::string>{"1", "2", "2e", "2e"}));
}

// Six are requested but four exist: the reveal must still reach its end and log the mismatch once,
// not once per absent star.
TEST_F(StarsFXTest, MoreStarsThanObjectsRevealsThemAllAndEnds) {
  std::vector<std::string> logs;
  SetLogSink([&](LogLevel, std::string_view t) { logs.emplace_back(t); });
  fx->Stars = 6;
  EXPECT_EQ(Run(6, 0.1).back(), "4e");
  EXPECT_EQ(logs.size(), 1u);
}

TEST_F(StarsFXTest, InstanceIsTheLatestCreated) {
  EXPECT_EQ(StarsFX::instance.get(), fx);
  auto* second = GameObject::Create("More")->AddComponent<StarsFX>();
  EXPECT_EQ(StarsFX::instance.get(), second);
}

}  // namespace
}  // namespace kl
