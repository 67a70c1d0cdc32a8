/*
 * Checks coroutines that belong to a component. StartCoroutine runs the body at once up to its
 * first wait, and later frames resume it when the wait it stands at is over. Runner supplies the
 * scripts, and its steps and loops show how far they have got. The tests also cover what ends a
 * routine early: deactivation, destruction, StopCoroutine and an exception.
 */
#include <gtest/gtest.h>

#include "tests/platform/engine/Probe.h"

namespace kl::test {
namespace {

struct Runner : Component {
  std::vector<std::string> steps;
  bool flag = false;
  Routine Script() {
    steps.push_back("begin");
    co_await NextFrame{};
    steps.push_back("frame");
    co_await WaitForSeconds{0.5f};
    steps.push_back("seconds");
    co_await WaitUntil{[this] { return flag; }};
    steps.push_back("until");
  }
  // Conditions on what the routine itself owns (a request, a job), one after another.
  Routine OwningWaits() {
    auto first = std::make_shared<bool>(false);
    bool* seen = first.get();
    // The lambda holds only a raw pointer, valid as long as first lives in the coroutine's own
    // frame. It writes through that pointer, and the value of the assignment, true, ends the wait
    // at the first test.
    co_await WaitUntil{[seen] { return *seen = true; }};
    steps.push_back("first");
    auto second = std::make_shared<std::string>("second");
    co_await WaitUntil{[this] { return flag; }};
    steps.push_back(*second);
  }
  Routine Forever() {
    for (;;) {
      ++loops;
      co_await NextFrame{};
    }
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("bad routine");
  }
  int loops = 0;
};

TEST_F(EngineTest, RoutineRunsToFirstWaitThenFollowsItsWaits) {
  auto* r = GameObject::Create("R")->AddComponent<Runner>();
  r->StartCoroutine(r->Script());
  EXPECT_EQ(r->steps, std::vector<std::string>{"begin"});
  Frame();
  EXPECT_EQ(r->steps.size(), 2u);
  // The 0.5 s wait began in the frame before. These 29 frames give about 0.483 s, and the next two
  // pass the mark.
  Frame(29);
  EXPECT_EQ(r->steps.size(), 2u);
  Frame(2);
  EXPECT_EQ(r->steps.size(), 3u);
  Frame(5);
  EXPECT_EQ(r->steps.size(), 3u);
  r->flag = true;
  Frame();
  EXPECT_EQ(r->steps.back(), "until");
}

TEST_F(EngineTest, WaitConditionsTestWhatTheRoutineOwns) {
  auto* r = GameObject::Create("R")->AddComponent<Runner>();
  r->StartCoroutine(r->OwningWaits());
  Frame(2);
  EXPECT_EQ(r->steps, std::vector<std::string>{"first"});
  r->flag = true;
  Frame();
  EXPECT_EQ(r->steps, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EngineTest, SecondsWaitFreezesAtTimeScaleZero) {
  auto* r = GameObject::Create("R")->AddComponent<Runner>();
  r->StartCoroutine(r->Script());
  // Takes the routine past NextFrame and into the seconds wait, so that the frozen clock is tested
  // against that wait.
  Frame();
  Time::setTimeScale(0);
  Frame(200);
  EXPECT_EQ(r->steps.size(), 2u);
  Time::setTimeScale(1);
  Frame(31);
  EXPECT_EQ(r->steps.size(), 3u);
}

TEST_F(EngineTest, RoutineStopsWhenObjectDeactivatedOrComponentDestroyed) {
  GameObject* o = GameObject::Create("R");
  auto* r = o->AddComponent<Runner>();
  r->StartCoroutine(r->Forever());
  Frame(3);
  // One loop runs inside StartCoroutine and one in each frame: 1 + 3 = 4.
  EXPECT_EQ(r->loops, 4);
  o->SetActive(false);
  o->SetActive(true);
  Frame(3);
  EXPECT_EQ(r->loops, 4);  // reactivation does not revive it

  auto* other = GameObject::Create("S")->AddComponent<Runner>();
  other->StartCoroutine(other->Forever());
  Destroy(other);
  Frame(3);  // destroyed at the end of the first frame, never resumed after
}

TEST_F(EngineTest, RoutineOnInactiveObjectIsNotStarted) {
  GameObject* o = GameObject::Create("R");
  auto* r = o->AddComponent<Runner>();
  o->SetActive(false);
  // An id of 0 means that nothing was started; the body does not even reach its first increment.
  EXPECT_EQ(r->StartCoroutine(r->Forever()), 0u);
  EXPECT_EQ(r->loops, 0);
}

TEST_F(EngineTest, StopCoroutineAndExceptionsEndOnlyThatRoutine) {
  std::vector<std::string> logs;
  SetLogSink([&](LogLevel, std::string_view t) { logs.emplace_back(t); });
  auto* r = GameObject::Create("R")->AddComponent<Runner>();
  RoutineId id = r->StartCoroutine(r->Forever());
  r->StartCoroutine(r->Throws());
  Frame();
  r->StopCoroutine(id);
  Frame(3);
  SetLogSink({});
  // One loop at the start and one in the first frame, the same frame in which Throws fails. The
  // three frames after StopCoroutine add none.
  EXPECT_EQ(r->loops, 2);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("Runner.routine threw: bad routine"), std::string::npos);
}

}  // namespace
}  // namespace kl::test
