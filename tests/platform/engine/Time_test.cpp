/*
 * Checks the scaled and unscaled clocks and the fixed steps, which are paid out of scaled time and
 * so stop when the scale is 0.
 */
#include <gtest/gtest.h>

#include "tests/platform/engine/Probe.h"

namespace kl::test {
namespace {

TEST_F(EngineTest, ScaledAndUnscaledTime) {
  Frame(60);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
  Time::setTimeScale(0.5f);
  Frame();
  EXPECT_NEAR(Time::deltaTime(), 0.5f / 60, 1e-6f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 1e-6f);
  Time::setTimeScale(0);
  float frozen = Time::time();
  Frame(10);
  EXPECT_EQ(Time::time(), frozen);
  EXPECT_EQ(Time::deltaTime(), 0);
  // All 71 frames count in full here: 60 at scale 1, one at 0.5 and 10 at 0.
  EXPECT_NEAR(Time::unscaledTime(), 71.0f / 60, 1e-4f);
  Time::setTimeScale(-1);  // refused, logged
  EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
  struct Counter : Component {
    int steps = 0;
    float seen = 0;
    void FixedUpdate() override {
      ++steps;
      seen = Time::deltaTime();
    }
  };
  auto* c = GameObject::Create("C")->AddComponent<Counter>();
  int physics = 0;
  engine.SetPhysicsHook([&](float dt) {
    ++physics;
    EXPECT_FLOAT_EQ(dt, 0.02f);
  });
  // FixedUpdate waits for Start but the physics hook does not. This frame, at 1/60 s, is shorter
  // than one 0.02 s step, so neither runs and the two counts can be compared.
  Frame(1);   // Start
  Frame(60);  // one second: 50 steps of 0.02
  EXPECT_NEAR(physics, 50, 1);
  EXPECT_EQ(c->steps, physics);
  EXPECT_FLOAT_EQ(c->seen, 0.02f);
  int before = physics;
  Time::setTimeScale(0);
  Frame(30);
  EXPECT_EQ(physics, before);
}

TEST_F(EngineTest, LongStallRunsBoundedFixedSteps) {
  int physics = 0;
  engine.SetPhysicsHook([&](float) { ++physics; });
  // Five seconds would hold 250 steps of 0.02 s, but a single frame runs no more than 8.
  Frame(1, 5.0);
  EXPECT_EQ(physics, 8);
}

}  // namespace
}  // namespace kl::test
