// Headless cost of a level through the program's own frame (AppRig: input hook, ad
// network, silent sound): one frame of "Game Play" on level 3 with vehicle 2, and the
// start-up from nothing to its first frame.
#include <benchmark/benchmark.h>

#include "bench/AppRig.h"
#include "bench/Goals.h"
#include "content/gameplay/GamePlayScene.h"

namespace kl::app {
namespace {

// The rig up, "Game Play" built and its first frame run.
struct GamePlay : AppRig {
  GamePlay() : AppRig(RigMode::Headless) {
    PlayerPrefs::SetInt("Level", 3);
    PlayerPrefs::SetInt("Vehicle", 2);
    engine.LoadSceneImmediately(content::kGamePlayScene);
    Frame();
  }
};

void BM_GamePlayFrame(benchmark::State& state) {
  GamePlay game;
  for (auto _ : state) game.Frame();
}
BENCHMARK(BM_GamePlayFrame)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) GamePlay game;
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kl::app

KERBLINE_BENCH_MAIN();
