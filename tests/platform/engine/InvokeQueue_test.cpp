/*
 * Checks calls made to components by method name, both delayed and immediate. Invoke and
 * InvokeRepeating queue a name that later frames run on scaled time, while CallByName runs it
 * within the call. A name resolves only if the class passed it to Expose, which both components
 * here do in their constructors. The counters show how often each method was reached.
 */
#include <gtest/gtest.h>

#include "tests/platform/engine/Probe.h"

namespace kl::test {
namespace {

struct Caller : Component {
  Caller() { Expose<Caller>({{"Ping", &Caller::Ping}, {"Tick", &Caller::Tick}}); }
  void Ping() { ++pings; }
  void Tick() { ++ticks; }
  int pings = 0;
  int ticks = 0;
};

// The base constructor has already exposed Ping and Tick when this one adds Shout, so an instance
// answers to three names while a plain Caller answers to two.
struct LoudCaller : Caller {
  LoudCaller() { Expose<LoudCaller>({{"Shout", &LoudCaller::Shout}}); }
  void Shout() { ++shouts; }
  int shouts = 0;
};

TEST_F(EngineTest, InvokeRunsOnceAfterScaledDelay) {
  auto* c = GameObject::Create("C")->AddComponent<Caller>();
  c->Invoke("Ping", 0.5f);
  EXPECT_TRUE(c->IsInvoking("Ping"));
  // 0.5 s is 30 frames of 1/60 s: 29 frames (about 0.483 s) fall short and 31 (about 0.517 s) are
  // past it. Frame 30 is not tested, because rounding could put it on either side.
  Frame(29);
  EXPECT_EQ(c->pings, 0);
  Frame(2);
  EXPECT_EQ(c->pings, 1);
  EXPECT_FALSE(c->IsInvoking("Ping"));
  Frame(60);
  EXPECT_EQ(c->pings, 1);
}

TEST_F(EngineTest, InvokeWaitsWhileTimeScaleIsZero) {
  auto* c = GameObject::Create("C")->AddComponent<Caller>();
  c->Invoke("Ping", 0.1f);
  Time::setTimeScale(0);
  // These 120 frames add no scaled time, so the full 0.1 s is still owed; the 7 frames at scale 1
  // then give about 0.117 s.
  Frame(120);
  EXPECT_EQ(c->pings, 0);
  Time::setTimeScale(1);
  Frame(7);
  EXPECT_EQ(c->pings, 1);
}

TEST_F(EngineTest, InvokeRepeatingAndCancel) {
  auto* c = GameObject::Create("C")->AddComponent<Caller>();
  c->InvokeRepeating("Tick", 0, 0.5f);
  // Sixty-one frames reach about 1.017 s, past the call due at 1.0 and well short of the one at
  // 1.5.
  Frame(61);  // t = 0+, 0.5, 1.0
  EXPECT_EQ(c->ticks, 3);
  c->CancelInvoke("Tick");
  Frame(60);
  EXPECT_EQ(c->ticks, 3);
  EXPECT_FALSE(c->IsInvoking());
}

TEST_F(EngineTest, InvokeKeepsRunningWhileInactiveAndEndsWithObject) {
  GameObject* o = GameObject::Create("C");
  auto* c = o->AddComponent<Caller>();
  c->Invoke("Ping", 0.1f);
  c->InvokeRepeating("Tick", 0.1f, 0.1f);
  o->SetActive(false);
  Frame(10);
  EXPECT_EQ(c->pings, 1);
  int ticks = c->ticks;
  EXPECT_GE(ticks, 1);
  // c must not be read from here on, since the next frame frees it; the test is that the repeating
  // Tick no longer reaches it.
  Destroy(o);
  Frame(60);  // nothing runs on a destroyed component
}

TEST_F(EngineTest, UnknownMethodNameIsLoggedNotCalled) {
  std::vector<std::string> logs;
  SetLogSink([&](LogLevel, std::string_view t) { logs.emplace_back(t); });
  auto* c = GameObject::Create("C")->AddComponent<Caller>();
  c->Invoke("Missing", 0);
  EXPECT_FALSE(c->IsInvoking("Missing"));
  EXPECT_FALSE(c->CallByName("Missing"));
  Frame();
  SetLogSink({});
  // Invoke and CallByName log one line each. The Frame between them and this check adds none, so
  // the unknown name was refused at once and not queued.
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].find("Caller.Missing"), std::string::npos) << logs[0];
}

TEST_F(EngineTest, NamesAreBoundPerClassAndReachTheirOwnInstance) {
  auto* a = GameObject::Create("A")->AddComponent<Caller>();
  auto* b = GameObject::Create("B")->AddComponent<Caller>();
  auto* loud = GameObject::Create("L")->AddComponent<LoudCaller>();
  EXPECT_TRUE(b->CallByName("Ping"));
  EXPECT_EQ(a->pings, 0);
  EXPECT_EQ(b->pings, 1);
  // A derived class answers to its own names and to its base class's.
  EXPECT_TRUE(loud->CallByName("Shout"));
  EXPECT_TRUE(loud->CallByName("Tick"));
  EXPECT_EQ(loud->shouts, 1);
  EXPECT_EQ(loud->ticks, 1);
  SetLogSink([](LogLevel, std::string_view) {});
  EXPECT_FALSE(a->CallByName("Shout"));  // the base class does not know it
  SetLogSink({});
  EXPECT_FALSE(a->HasMethod("Shout"));
  EXPECT_TRUE(GameObject::Create("L2")->AddComponent<LoudCaller>()->HasMethod("Ping"));
}

TEST_F(EngineTest, TwoInvokesOfOneNameBothRun) {
  auto* c = GameObject::Create("C")->AddComponent<Caller>();
  c->Invoke("Ping", 0.1f);
  // The second call adds an entry of its own; it neither replaces the first nor merges with it.
  c->Invoke("Ping", 0.1f);
  Frame(10);
  EXPECT_EQ(c->pings, 2);
}

}  // namespace
}  // namespace kl::test
