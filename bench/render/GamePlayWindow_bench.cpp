// The windowed game on Mesa's software GL: frames per second of "Game Play" at 1280x720
// at the default (Medium) quality with shadows, and start-up to the first frame shown.
// Runs on $DISPLAY or a private Xvfb; frames are stepped back to back, without the
// game's 60 fps pacing, so the figure is what a frame costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/AdOverlay.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/Script.h"
#include "app/Session.h"
#include "app/WindowedGame.h"
#include "content/GamePlayScene.h"
#include "content/Scenes.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/VirtualDisplay.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"  // EventSystem holds handles to these
#include "platform/ui/Selectable.h"

namespace kl::app {
namespace {

// Everything RunGame sets up for a windowed run, without a script or sound.
struct WindowedRun {
  Options options;
  ads::SimulatedAdNetwork network;
  Engine engine;
  PhysicsWorld physics;
  ui::EventSystem events{engine};
  AdOverlay ads{network};
  GameHost host{engine, events, ads};
  ScriptRunner runner{{}, engine, host};
  Session session{options, engine, network, events, ads, host, runner, nullptr, false};
  WindowedGame game{session};

  WindowedRun() {
    PlayerPrefs::Close();  // in memory: the benchmark measures the game, not the disk
    Analytics::Close();
    PlayerPrefs::SetInt("Level", 3);
    PlayerPrefs::SetInt("Vehicle", 2);
    ads::AdServices::Install(&network.AdMob(), &network.SecondNetwork());
    physics.Install(engine);
    content::RegisterScenes(engine, {});
  }
  ~WindowedRun() { ads::AdServices::Clear(); }

  bool Start() {
    if (!game.Open()) return false;
    engine.LoadSceneImmediately(content::kGamePlayScene);
    return game.Step(1.0 / 60.0);
  }
};

std::unique_ptr<VirtualDisplay> Display() {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  return VirtualDisplay::Ensure(1280, 720);
}

void BM_GamePlayWindowFrame(benchmark::State& state) {
  auto display = Display();
  if (!display) return state.SkipWithError("no X server and no Xvfb");
  WindowedRun run;
  if (!run.Start()) return state.SkipWithError("no window or no OpenGL 3.3");
  for (int i = 0; i < 30; ++i) run.game.Step(1.0 / 60.0);  // the car settles, caches fill
  for (auto _ : state) run.game.Step(1.0 / 60.0);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GamePlayWindowFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Engine, scenes, window, renderer, "Game Play" built and its first frame shown.
void BM_StartToFirstDrawnFrame(benchmark::State& state) {
  auto display = Display();
  if (!display) return state.SkipWithError("no X server and no Xvfb");
  for (auto _ : state) {
    WindowedRun run;
    if (!run.Start()) return state.SkipWithError("no window or no OpenGL 3.3");
  }
}
BENCHMARK(BM_StartToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace kl::app

BENCHMARK_MAIN();
