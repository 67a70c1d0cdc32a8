/*
 * Checks how an emitter sends out, ages and draws particles, and that it does so only for drawn
 * frames. Some tests tick the engine with a draw hook that calls DrawAll, others call Advance by
 * hand to control the time exactly. Bursts are only queued when asked for; the next Advance sends
 * them out. Results are read from the pool's counts or from the billboards put in the render list.
 */
#include "platform/render/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace kl::test {
namespace {

class ParticleEmitterTest : public ::testing::Test {
 protected:
  ParticleEmitter* Emitter(float rate, float lifetime = 1) {
    GameObject* o = GameObject::Create("Smoke");
    o->transform().setPosition({2, 0, 5});
    auto* e = o->AddComponent<ParticleEmitter>();
    e->settings.rate = rate;
    e->settings.lifetime = lifetime;
    // Without jitter each particle lives exactly the given lifetime, so the tests can work out
    // when it dies.
    e->settings.lifetimeJitter = 0;
    e->settings.capacity = 100;
    return e;
  }
  // A drawn frame: the engine's frame, then the drawer's particle step.
  void DrawnFrames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(1.0 / 60);
  }
  Engine engine;
  RenderList list;
};

TEST_F(ParticleEmitterTest, SendsOutAtItsRateOnScaledTimeAndStandsStillAtScaleZero) {
  ParticleEmitter* e = Emitter(30, 10);
  engine.SetDrawHook([&] {
    list.Clear();
    ParticleEmitter::DrawAll(engine, list);
  });
  DrawnFrames(60);
  // 60 frames of 1/60 s at 30 a second give 30 particles, and a lifetime of 10 s means none has
  // died yet.
  EXPECT_NEAR(static_cast<int>(e->Pool().Alive()), 30, 1);
  EXPECT_EQ(list.alphaBillboards.size(), e->Pool().Alive());

  Time::setTimeScale(0.5f);
  DrawnFrames(60);
  // At half speed the next 60 frames last 0.5 s of scaled time and add 15 to the 30.
  EXPECT_NEAR(static_cast<int>(e->Pool().Alive()), 45, 1);

  Time::setTimeScale(0);
  size_t before = e->Pool().Alive();
  // A copy, because the hook clears and refills the list on each frame.
  std::vector<Billboard> still = list.alphaBillboards;
  DrawnFrames(120);
  EXPECT_EQ(e->Pool().Alive(), before);
  ASSERT_EQ(list.alphaBillboards.size(), still.size());
  for (size_t i = 0; i < still.size(); ++i) {
    EXPECT_EQ(list.alphaBillboards[i].position.y, still[i].position.y);
    EXPECT_EQ(list.alphaBillboards[i].size, still[i].size);
  }
}

TEST_F(ParticleEmitterTest, ParticlesLiveTheirLifetimeAndBurstsComeOnTheNextDrawnFrame) {
  ParticleEmitter* e = Emitter(0, 0.5f);
  e->settings.burst = 12;
  e->settings.blend = BillboardBlend::Additive;
  e->settings.gravity = {0, -10, 0};
  e->settings.speed = 0;
  engine.Tick(1.0 / 60);  // wakes: the switch-on burst waits for a drawn frame
  EXPECT_EQ(e->Pool().Used(), 0u);
  e->Advance(0.1f);
  EXPECT_EQ(e->Pool().Alive(), 12u);
  e->BurstAt({0, 20, 0}, 3);
  e->Advance(0.1f);
  EXPECT_EQ(e->Pool().Alive(), 15u);
  e->AppendTo(list);
  ASSERT_EQ(list.additiveBillboards.size(), 15u);
  EXPECT_TRUE(list.alphaBillboards.empty());
  EXPECT_LT(list.additiveBillboards[0].position.y, 0) << "gravity pulls it down";
  EXPECT_GT(list.additiveBillboards[14].position.y, 19) << "sent out where the burst asked";
  // The step that sends a burst out does not age it, so the first burst has aged 0.1 + 0.45 s and
  // the second 0.45 s, against a lifetime of 0.5 s.
  e->Advance(0.45f);  // the first twelve are 0.55 s old, the last three 0.45 s
  EXPECT_EQ(e->Pool().Alive(), 3u);
  e->Advance(0.2f);
  EXPECT_EQ(e->Pool().Alive(), 0u);
}

TEST_F(ParticleEmitterTest, HeadlessFramesDoNoParticleWorkAndDrawNoGameRandomNumbers) {
  ParticleEmitter* e = Emitter(100);
  e->settings.burst = 50;
  Random::Seed(7);
  // The first number after seeding with 7. Reseeding and drawing again gives the same number only
  // if nothing in between took one.
  float expected = Random::value();
  Random::Seed(7);
  for (int i = 0; i < 300; ++i) {
    engine.Tick(1.0 / 60);  // no draw hook: a headless run
    e->Burst(5);            // a collision's sparks, asked for on every frame
  }
  EXPECT_EQ(e->Pool().Used(), 0u);
  EXPECT_EQ(Random::value(), expected);
  // Even drawn, particles never touch the game's random numbers.
  Random::Seed(7);
  e->Advance(0.5f);
  EXPECT_GT(e->Pool().Alive(), 0u);
  EXPECT_EQ(Random::value(), expected);
}

TEST_F(ParticleEmitterTest, AimedParticlesComeDownOnTheirTarget) {
  ParticleEmitter* e = Emitter(0, 5);
  GameObject* target = GameObject::Create("Aim");
  target->transform().setPosition({2, 0, 25});
  e->aimAt = target;
  e->settings.speed = 10;
  e->settings.speedJitter = 0;
  e->settings.spread = 0;
  e->settings.gravity = {0, -9.8f, 0};
  e->Burst(1);
  // A tiny step sends the burst out, so the 2 s of flight below start with the particle still at
  // the emitter.
  e->Advance(1e-4f);
  for (int i = 0; i < 200; ++i) e->Advance(0.01f);  // 2 s: 20 m at 10 m/s
  list.Clear();
  e->AppendTo(list);
  ASSERT_EQ(list.alphaBillboards.size(), 1u);
  Vec3 at = list.alphaBillboards[0].position;
  // The flight from z 5 to z 25 takes 2 s. To be back at height 0 by then under 9.8 m/s² the
  // particle has to leave at 9.8 m/s upwards.
  EXPECT_NEAR(at.z, 25, 0.5f);
  EXPECT_NEAR(at.y, 0, 0.5f);
}

}  // namespace
}  // namespace kl::test
