// One headless "Game Play" frame with road traffic at its full count: the player's
// vehicle on level 3's road and twenty traffic cars passing it, kinematic far away and
// real bodies near it. Each frame is timed on its own; the median and the 99th
// percentile show as counters (in microseconds), with the cars on the road and how many
// of them were real bodies on average.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "content/GamePlayScene.h"
#include "content/Scenes.h"
#include "content/Traffic.h"
#include "game/level/GameManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficSpawner.h"

namespace {

using namespace kl;

double Percentile(std::vector<double>& samples, double fraction) {
  if (samples.empty()) return 0;
  auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
  return samples[index];
}

// The scene as shipped, plus the traffic spawner when the scene does not make one yet.
void BuildGamePlayWithTraffic() {
  content::BuildGamePlay();
  if (FindObjectOfType<TrafficSpawner>(true)) return;
  if (auto* manager = FindObjectOfType<GameManager>(true)) manager->tafficSpawner = content::BuildTrafficSpawner(nullptr);
}

void BM_GamePlayFrameWithTraffic(benchmark::State& state) {
  PlayerPrefs::Close();  // in memory: the benchmark measures the game, not the disk
  Analytics::Close();
  PlayerPrefs::SetInt("Level", 3);
  PlayerPrefs::SetInt("Vehicle", 2);
  Random::Seed(7);
  Engine engine;
  PhysicsWorld physics;
  physics.Install(engine);
  content::RegisterScenes(engine, {});
  engine.RegisterScene({std::string(content::kGamePlayScene), BuildGamePlayWithTraffic});
  engine.LoadSceneImmediately(content::kGamePlayScene);
  TrafficSpawner* traffic = FindObjectOfType<TrafficSpawner>();
  if (!traffic) {
    state.SkipWithError("no traffic spawner in Game Play");
    return;
  }
  for (int i = 0; i < 120; ++i) engine.Tick(1.0 / 60.0);  // the pool fills and settles

  std::vector<double> micros;
  size_t fewest = traffic->activeCount();
  double physical = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine.Tick(1.0 / 60.0);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    micros.push_back(elapsed.count() * 1e6);
    fewest = std::min(fewest, traffic->activeCount());
    for (TrafficCar* car : traffic->activeCars()) physical += car->physical() ? 1 : 0;
  }
  if (fewest < 20) state.SkipWithError(("traffic fell to " + std::to_string(fewest) + " cars").c_str());
  state.counters["p50_us"] = Percentile(micros, 0.50);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["cars_min"] = static_cast<double>(fewest);
  state.counters["physical_avg"] = physical / static_cast<double>(std::max<size_t>(micros.size(), 1));
}
BENCHMARK(BM_GamePlayFrameWithTraffic)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
