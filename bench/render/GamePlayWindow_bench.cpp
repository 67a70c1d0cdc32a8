// The windowed game on Mesa's software GL: frames per second of "Game Play" at 1280x720
// with shadows, and start-up to the first frame shown. Runs on $DISPLAY or a private
// Xvfb; frames are stepped back to back, without the game's 60 fps pacing, so the
// figure is what a frame costs. For the slow-machine figure run it as
// LP_NUM_THREADS=2 bench_game_window.
//
// Frames are measured per level, mode and quality: level 3 (a small town), level 17
// (the city block) and level 20 (the night city, the densest level) in its own mode,
// at each quality; draws and items are the renderer's figures for the last frame.
// The last argument switches the particle effects off (0) to show what they cost;
// "Snow" is the mode with the most of them (the snowfall round the camera).
#include <benchmark/benchmark.h>

#include "app/WindowedGame.h"
#include "bench/AppRig.h"
#include "content/gameplay/GamePlayScene.h"
#include "content/kit/KitGpu.h"
#include "platform/render/Renderer.h"
#include "platform/render/particles/ParticleEmitter.h"

namespace kl::app {
namespace {

constexpr const char* kModes[] = {"Snow", "Night", "Nature"};

// The windowed game on the rig, playing `level` with vehicle 2.
struct WindowedRun : AppRig {
  WindowedGame game{session};

  explicit WindowedRun(int level = 3, int mode = 2) {
    PlayerPrefs::SetInt("Level", level);
    PlayerPrefs::SetInt("Vehicle", 2);
    PlayerPrefs::SetString("Mode", kModes[mode]);
  }

  bool Start() {
    if (!game.Open()) return false;
    engine.LoadSceneImmediately(content::kGamePlayScene);
    return game.Step(1.0 / 60.0);
  }
};

// Arguments: level, mode index (0 Snow, 1 Night, 2 Nature), quality (0 Low, 1 Medium, 2 High),
// effects (1 on, 0 off).
void BM_GamePlayWindowFrame(benchmark::State& state) {
  auto display = SoftwareDisplay();
  if (!display) return state.SkipWithError("no X server and no Xvfb");
  WindowedRun run(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!run.Start()) return state.SkipWithError("no window or no OpenGL 3.3");
  content::kit::KitGpu* gpu = content::kit::KitGpu::Current();
  if (!gpu) return state.SkipWithError("the scenery kit has no renderer");
  gpu->renderer().SetQuality(static_cast<QualityLevel>(state.range(2)));
  if (state.range(3) == 0)
    for (ParticleEmitter* e : run.engine.FindObjectsOfType<ParticleEmitter>(true)) e->setEnabled(false);
  for (int i = 0; i < 30; ++i) run.game.Step(1.0 / 60.0);  // the car settles, caches fill
  for (auto _ : state) run.game.Step(1.0 / 60.0);
  const FrameStats& stats = gpu->renderer().LastFrame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = stats.drawCalls;
  state.counters["items"] = stats.itemsDrawn;
  state.counters["casters"] = stats.shadowCasters;
  state.counters["tris"] = stats.triangles;
  state.counters["shadow_tris"] = stats.shadowTriangles;
  state.counters["particles"] = stats.billboardsDrawn;
  state.counters["lights"] = stats.lights;
}
BENCHMARK(BM_GamePlayWindowFrame)
    ->ArgNames({"level", "mode", "quality", "effects"})
    ->Args({3, 2, 1, 1})
    ->Args({17, 2, 1, 1})
    ->Args({20, 1, 0, 1})
    ->Args({20, 1, 1, 1})
    ->Args({20, 1, 2, 1})
    ->Args({20, 2, 0, 1})
    ->Args({20, 2, 1, 1})
    ->Args({20, 2, 2, 1})
    ->Args({20, 1, 1, 0})
    ->Args({20, 0, 1, 1})
    ->Args({20, 0, 1, 0})
    ->Args({5, 2, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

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
