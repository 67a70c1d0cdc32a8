// One fixed physics step of a level-sized scene: the player's vehicle driving in circles
// on a road, 20 other bodies (crates and balls, some piled, some rolling into it), and a
// row of trigger volumes. Each step is timed on its own, so the median and the 99th
// percentile show as counters (in microseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"

namespace {

double Percentile(std::vector<double>& samples, double fraction) {
  if (samples.empty()) return 0;
  std::size_t index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
  return samples[index];
}

void BuildScene() {
  using namespace kl;
  GameObject* road = GameObject::Create("Road");
  road->transform().setPosition({0, -0.5f, 0});
  road->AddComponent<BoxCollider>()->setSize({400, 1, 400});
  for (int i = 0; i < 8; ++i) {
    GameObject* zone = GameObject::Create("Checkpoint " + std::to_string(i));
    zone->transform().setPosition({-30.0f + 8 * i, 1, 20});
    auto* box = zone->AddComponent<BoxCollider>();
    box->setSize({6, 3, 1});
    box->setTrigger(true);
  }
  for (int i = 0; i < 20; ++i) {
    GameObject* o = GameObject::Create("Prop " + std::to_string(i));
    float fi = static_cast<float>(i);
    o->transform().setPosition({-12.0f + 1.3f * static_cast<float>(i % 10), 0.6f + 1.1f * static_cast<float>(i / 10), 12});
    if (i % 2) {
      o->AddComponent<SphereCollider>()->setRadius(0.5f);
    } else {
      o->AddComponent<BoxCollider>();
    }
    auto* rb = o->AddComponent<Rigidbody>();
    rb->setMass(20 + fi);
    if (i % 4 == 1) rb->setVelocity({0, 0, -3});  // rolling toward the vehicle's circle
  }
  GameObject* car = BuildVehicle("Player");
  car->transform().setPosition({0, 0.8f, 0});
  car->GetComponent<VehicleController>()->setAxisReader(
      [](std::string_view axis) { return axis == "Vertical" ? 1.0f : 0.6f; });
}

void BM_PhysicsStep(benchmark::State& state) {
  kl::Engine engine;
  kl::PhysicsWorld world;
  world.Install(engine);
  BuildScene();
  for (int i = 0; i < 50; ++i) engine.Tick(0.02);  // settle on the road first
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine.Tick(0.02);  // exactly one fixed step: the controller's FixedUpdate and the world step
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    micros.push_back(elapsed.count() * 1e6);
  }
  state.counters["p50_us"] = Percentile(micros, 0.50);
  state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(BM_PhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
