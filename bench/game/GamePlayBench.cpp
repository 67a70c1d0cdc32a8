// Headless cost of the level: one frame of "Game Play", and start-up to its first frame.
#include <benchmark/benchmark.h>

#include "content/GamePlayScene.h"
#include "content/Scenes.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using namespace kl;

// Engine up, scenes registered, "Game Play" built and its first frame run, with the
// store in memory: the benchmark measures the game, not the disk.
void StartGamePlay(Engine& engine, PhysicsWorld& physics) {
  PlayerPrefs::Close();
  Analytics::Close();
  PlayerPrefs::SetInt("Level", 3);
  PlayerPrefs::SetInt("Vehicle", 2);
  physics.Install(engine);
  content::RegisterScenes(engine, {});
  engine.LoadSceneImmediately(content::kGamePlayScene);
  engine.Tick(1.0 / 60.0);
}

void BM_GamePlayFrame(benchmark::State& state) {
  Engine engine;
  PhysicsWorld physics;
  StartGamePlay(engine, physics);
  for (auto _ : state) engine.Tick(1.0 / 60.0);
}
BENCHMARK(BM_GamePlayFrame)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    Engine engine;
    PhysicsWorld physics;
    StartGamePlay(engine, physics);
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
