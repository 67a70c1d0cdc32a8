// The windowed game on Mesa's software GL: frames per second of "Game Play" at 1280x720
// at the default (Medium) quality with shadows, and start-up to the first frame shown.
// Runs on $DISPLAY or a private Xvfb; frames are stepped back to back, without the
// game's 60 fps pacing, so the figure is what a frame costs.
#include <benchmark/benchmark.h>

#include "app/WindowedGame.h"
#include "bench/AppRig.h"
#include "content/GamePlayScene.h"

namespace kl::app {
namespace {

// The windowed game on the rig, playing level 3 with vehicle 2.
struct WindowedRun : AppRig {
  WindowedGame game{session};

  WindowedRun() {
    PlayerPrefs::SetInt("Level", 3);
    PlayerPrefs::SetInt("Vehicle", 2);
  }

  bool Start() {
    if (!game.Open()) return false;
    engine.LoadSceneImmediately(content::kGamePlayScene);
    return game.Step(1.0 / 60.0);
  }
};

void BM_GamePlayWindowFrame(benchmark::State& state) {
  auto display = SoftwareDisplay();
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
  auto display = SoftwareDisplay();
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
