#include <gtest/gtest.h>

#include <algorithm>

#include "game/frontend/flow/LevelLoader.h"
#include "game/frontend/flow/Loading.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace kl::test {
namespace {

constexpr double kFrame = 0.05;

// A scene that loads "Next", and "Next" itself, which takes `nextFrames` frames to load.
class Flow : public ::testing::Test {
 protected:
  Flow() {
    SetLogSink([this](LogLevel, std::string_view text) { logs.emplace_back(text); });
  }
  ~Flow() override { SetLogSink({}); }
  void Register(std::function<void()> build, int nextFrames) {
    engine.RegisterScene({"Start", std::move(build)});
    engine.RegisterScene({"Next", [] { GameObject::Create("Next Marker"); }, nextFrames});
    engine.LoadSceneImmediately("Start");
  }
  void Frame() { engine.Tick(kFrame); }
  bool Switched() const { return engine.activeSceneName() == "Next"; }

  Engine engine;
  std::vector<std::string> logs;
};

TEST_F(Flow, SliderIsDrawnFullBeforeTheNextSceneActivates) {
  LevelLoader* loader = nullptr;
  Register([&] {
    GameObject* overlay = GameObject::Create("Loading");
    overlay->SetActive(false);
    loader = GameObject::Create("Loader")->AddComponent<LevelLoader>();
    loader->loading = overlay;
    loader->slider = GameObject::Create("Slider")->AddComponent<Slider>();
  }, 3);  // the engine's default, whose 0.9 is a rounding step short
  Ref<Slider> slider = loader->slider;
  GameObject* overlay = loader->loading.get();
  std::vector<float> drawn;  // the value each frame drew while the first scene was up
  engine.SetDrawHook([&] {
    if (engine.activeSceneName() == "Start") drawn.push_back(slider->value());
  });
  loader->LoadLevel("Next");
  EXPECT_TRUE(overlay->activeSelf());
  for (int i = 0; i < 20 && !Switched(); ++i) Frame();
  ASSERT_TRUE(Switched());
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), 1.0f);
  for (size_t i = 1; i < drawn.size(); ++i) EXPECT_GE(drawn[i], drawn[i - 1]);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 1.0f), 1);  // one frame at full, then the switch
}

TEST_F(Flow, LoaderWithAnUnknownSceneLogsAndStays) {
  LevelLoader* loader = nullptr;
  Register([&] { loader = GameObject::Create("Loader")->AddComponent<LevelLoader>(); }, 2);
  loader->LoadLevel("Nowhere");
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(engine.activeSceneName(), "Start");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("Nowhere"), std::string::npos);
}

struct LoadingRun {
  std::vector<float> fills;  // the fill amount each frame drew while the loading screen was up
  int framesShown = 0;
};

class LoadingScreen : public Flow {
 protected:
  LoadingRun Run(int nextFrames, int maxFrames = 2000) {
    Image* fill = nullptr;
    Register([&] {
      GameObject* o = GameObject::Create("Fill");
      fill = o->AddComponent<Image>();
      fill->setFillMethod(Image::FillMethod::Horizontal);
      fill->setFillAmount(0);
      auto* loading = GameObject::Create("Loading")->AddComponent<Loading>();
      loading->sceneToLoad = "Next";
      loading->fillImag = fill;
    }, nextFrames);
    LoadingRun run;
    Ref<Image> image = fill;
    engine.SetDrawHook([&] {
      if (engine.activeSceneName() != "Start") return;
      run.fills.push_back(image->fillAmount());
      ++run.framesShown;
    });
    for (int i = 0; i < maxFrames && !Switched(); ++i) Frame();
    engine.SetDrawHook({});
    return run;
  }
};

TEST_F(LoadingScreen, QuickLoadStillFillsTheImageBeforeShowingTheScene) {
  engine.setTimeScale(0);  // left paused by the level
  LoadingRun run = Run(3);  // the engine's default, whose 0.9 is a rounding step short
  ASSERT_TRUE(Switched());
  EXPECT_EQ(engine.timeScale(), 1);
  EXPECT_EQ(run.fills.back(), 1.0f);
  // A one-second tween to what was loaded, the half-second pause, the last second to full.
  EXPECT_GE(run.framesShown * kFrame, 2.5 - 1e-6);
  EXPECT_LE(run.framesShown * kFrame, 2.5 + 3 * kFrame);
}

TEST_F(LoadingScreen, SlowLoadStepsUpNeverPastTheReportedProgress) {
  const int loadFrames = 200;  // ten seconds
  LoadingRun run = Run(loadFrames);
  ASSERT_TRUE(Switched());
  for (size_t i = 0; i < run.fills.size(); ++i) {
    const float reported = 0.9f * std::min<float>(static_cast<float>(i + 1), loadFrames) / loadFrames;
    if (run.fills[i] < 0.9f + 1e-6f) {
      EXPECT_LE(run.fills[i], reported + 1e-5f) << "frame " << i;
    }
    if (i > 0) {
      EXPECT_GE(run.fills[i], run.fills[i - 1] - 1e-6f);
    }
  }
  // It holds still through the half-second pauses between the one-second steps.
  int still = 0;
  for (size_t i = 1; i < run.fills.size(); ++i)
    if (run.fills[i] == run.fills[i - 1]) ++still;
  EXPECT_GE(still, 20);
  EXPECT_EQ(run.fills.back(), 1.0f);
}

TEST_F(LoadingScreen, UnknownSceneIsLoggedAndNothingChanges) {
  Register([] {
    auto* loading = GameObject::Create("Loading")->AddComponent<Loading>();
    loading->fillImag = GameObject::Create("Fill")->AddComponent<Image>();
  }, 2);  // the default name, "GamePlay", is not registered here
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(engine.activeSceneName(), "Start");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("GamePlay"), std::string::npos);
}

}  // namespace
}  // namespace kl::test
