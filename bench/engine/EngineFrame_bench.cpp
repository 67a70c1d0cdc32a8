// The engine's own bookkeeping per frame, without physics or drawing: how the cost of
// one frame grows with the objects that are active and with those that are not (the
// levels and vehicles a scene builds but keeps switched off).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <utility>

#include "bench/Goals.h"

#include "platform/engine/Engine.h"

namespace {

using namespace kl;

// A behaviour with the three per-frame hooks, doing almost nothing, so the figure is
// the engine's cost of reaching it.
struct Ticker : Component {
  int ticks = 0;
  void FixedUpdate() override { ++ticks; }
  void Update() override { ++ticks; }
  void LateUpdate() override { ++ticks; }
};

// A component with no per-frame hook, like a mesh renderer or a collider.
struct Still : Component {};

// `count` objects in groups of 20 under one root, two levels deep like a scene's
// props, each object with one behaviour.
template <class Behaviour = Ticker>
void BuildGroup(const char* name, int count, bool active) {
  GameObject* root = GameObject::Create(name);
  GameObject* group = nullptr;
  for (int i = 0; i < count; ++i) {
    if (i % 20 == 0) group = GameObject::Create("Group" + std::to_string(i / 20), root);
    GameObject::Create("Prop" + std::to_string(i), group)->AddComponent<Behaviour>();
  }
  root->SetActive(active);
}

// The frame's cost per object, from the figures of the runs so far: an active object
// (0 -> 740 active) and an inactive one (100 active with 0 -> 6400 inactive beside them).
void RecordSlopes(std::pair<int, int> args, double ns) {
  static std::map<std::pair<int, int>, double> frameNs;
  frameNs[args] = ns;
  auto has = [&](int a, int i) { return frameNs.count({a, i}) > 0; };
  if (has(0, 0) && has(740, 0))
    kl::bench::Goals::Record({"engine: frame cost per active object", kl::bench::Aim::None, 0,
                              (frameNs[{740, 0}] - frameNs[{0, 0}]) / 740, "ns",
                              "one behaviour with three per-frame hooks each"});
  if (has(100, 0) && has(100, 6400))
    kl::bench::Goals::Record({"engine: frame cost per inactive object", kl::bench::Aim::None, 0,
                              (frameNs[{100, 6400}] - frameNs[{100, 0}]) / 6400, "ns",
                              "switched-off levels and vehicles; 0 when only the active are visited"});
}

// Arguments: active objects, inactive objects.
void BM_EngineFrame(benchmark::State& state) {
  const int active = static_cast<int>(state.range(0));
  const int inactive = static_cast<int>(state.range(1));
  Engine engine;
  engine.RegisterScene({"Bench", [&] {
                          BuildGroup("Active", active, true);
                          BuildGroup("Inactive", inactive, false);
                        }});
  engine.LoadSceneImmediately("Bench");
  engine.Tick(1.0 / 60.0);  // Start
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Tick(1.0 / 60.0);
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(state.iterations());
  RecordSlopes({active, inactive}, ns);
  if (active > 0)
    state.counters["ns_per_active"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * active,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame)
    ->Args({0, 0})
    ->Args({100, 0})
    ->Args({740, 0})
    ->Args({100, 640})
    ->Args({100, 6400})
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// 740 active objects whose components have no per-frame hook.
void BM_EngineFrameStill(benchmark::State& state) {
  Engine engine;
  engine.RegisterScene({"Bench", [] { BuildGroup<Still>("Still", 740, true); }});
  engine.LoadSceneImmediately("Bench");
  engine.Tick(1.0 / 60.0);
  for (auto _ : state) engine.Tick(1.0 / 60.0);
}
BENCHMARK(BM_EngineFrameStill);

// One object switched off and on again each frame: the price of an activation change
// in a scene of 740 objects.
void BM_ToggleActive(benchmark::State& state) {
  Engine engine;
  engine.RegisterScene({"Bench", [] { BuildGroup("Active", 740, true); }});
  engine.LoadSceneImmediately("Bench");
  engine.Tick(1.0 / 60.0);
  GameObject* group = engine.FindPath("Active/Group3");
  for (auto _ : state) {
    group->SetActive(false);
    group->SetActive(true);
    engine.Tick(1.0 / 60.0);
  }
}
BENCHMARK(BM_ToggleActive);

}  // namespace

KERBLINE_BENCH_MAIN();
