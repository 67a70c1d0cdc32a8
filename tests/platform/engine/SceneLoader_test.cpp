/*
 * Checks how one scene replaces another. LoadScene and LoadSceneAsync ask for a switch that is
 * made at the end of a frame, whereas LoadSceneImmediately makes it within the call; all of them
 * look the scene up by its registered name. The last test covers the main-thread queue, which a
 * frame empties of work posted from other threads.
 */
#include <gtest/gtest.h>

#include "platform/engine/MainThreadQueue.h"
#include "tests/platform/engine/Probe.h"

#include <thread>

namespace kl::test {
namespace {

TEST_F(EngineTest, LoadSceneSwitchesAtEndOfFrameAndTraces) {
  std::vector<std::string> trace;
  SetTraceSink([&](std::string_view k, std::string_view t) { trace.push_back(std::string(k) + ": " + std::string(t)); });
  Scene("Old", [] { GameObject::Create("OldThing")->AddComponent<Probe>("Old")->recordUpdate = true; });
  Scene("New", [] { GameObject::Create("NewThing")->AddComponent<Probe>("New"); });
  engine.LoadSceneImmediately("Old");
  Frame();
  Record().clear();
  struct Loader : Component {
    void Update() override {
      SceneManager::LoadScene("New");
      Record().push_back("after load request");
    }
  };
  // Loader is made after OldThing, so Update:Old comes before the request. It is part of the old
  // scene and goes with it, which is why its Update shows once although two frames run.
  GameObject* loader = GameObject::Create("Loader");
  loader->AddComponent<Loader>();
  Frame(2);
  SetTraceSink({});
  // The rest of the frame ran, then the old scene went and the new one woke.
  std::vector<std::string> expected{"Update:Old", "after load request", "LateUpdate:Old", "OnDisable:Old",
                                    "OnDestroy:Old", "Awake:New", "OnEnable:New", "Start:New"};
  EXPECT_EQ(Record(), expected);
  EXPECT_EQ(trace, (std::vector<std::string>{"scene: Old", "scene: New"}));
}

TEST_F(EngineTest, UnknownSceneIsLoggedAndNothingChanges) {
  Scene("Here", [] { GameObject::Create("Stay"); });
  engine.LoadSceneImmediately("Here");
  std::vector<std::string> logs;
  SetLogSink([&](LogLevel, std::string_view t) { logs.emplace_back(t); });
  SceneManager::LoadScene("Nowhere");
  // An unknown name gives a null operation besides the log line, so a caller has to test the
  // result before using it.
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  Frame();
  SetLogSink({});
  EXPECT_EQ(logs.size(), 2u);
  EXPECT_EQ(engine.activeSceneName(), "Here");
  EXPECT_NE(engine.FindPath("Stay"), nullptr);
}

TEST_F(EngineTest, AsyncLoadReportsProgressAndHoldsActivation) {
  Scene("A", [] {});
  // The 4 spreads the load over four frames, each adding a quarter of 0.9, or 0.225. Progress then
  // stays at 0.9 for as long as activation is held back.
  engine.RegisterScene({"B", [] { GameObject::Create("InB"); }, 4});
  engine.LoadSceneImmediately("A");
  auto op = SceneManager::LoadSceneAsync("B");
  ASSERT_NE(op, nullptr);
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    Frame();
    progress.push_back(op->progress);
  }
  const float expected[] = {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f) << i;
  // Compared exactly, unlike the loop above: code that waits for progress >= 0.9f would wait
  // forever if the value stopped a rounding error below it.
  EXPECT_EQ(progress[3], 0.9f);  // loaded reads as exactly 0.9
  EXPECT_EQ(engine.activeSceneName(), "A");
  EXPECT_FALSE(op->isDone);
  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_EQ(engine.activeSceneName(), "B");
}

TEST_F(EngineTest, WorkFromOtherThreadsRunsOnMainThreadDuringFrame) {
  std::thread::id mainId = std::this_thread::get_id();
  std::thread::id ranOn;
  int runs = 0;
  std::thread worker([&] {
    MainThreadQueue::Main().Post([&] {
      ranOn = std::this_thread::get_id();
      ++runs;
    });
  });
  // After the join the Post has surely happened, so a count of 0 shows that posting only queues
  // the work. It also keeps the two threads from using the locals at the same time.
  worker.join();
  EXPECT_EQ(runs, 0);
  Frame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranOn, mainId);
}

}  // namespace
}  // namespace kl::test
