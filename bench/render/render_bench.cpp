// Frames per second of a 900-item street scene at 1280x720 with shadows, and what a
// screenshot costs the main thread. Runs on $DISPLAY or a private Xvfb; for the slow-
// machine figure run it as LP_NUM_THREADS=2 bench_render.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/VirtualDisplay.h"
#include "platform/render/Window.h"

namespace kl {
namespace {

struct Bench {
  std::unique_ptr<VirtualDisplay> display;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  RenderList list;
  OverlayBatch overlay;
};

// A grid of streets: 400 buildings, 50 cars of 6 parts, 100 trees of 2 parts, and the ground.
void BuildStreets(Renderer& r, RenderList& list) {
  MeshId box = r.CreateMesh(Shapes::Box());
  MeshId ground = r.CreateMesh(Shapes::Plane(400, 400));
  MeshId trunk = r.CreateMesh(Shapes::Cylinder(0.2f, 2.0f, 10));
  MeshId crown = r.CreateMesh(Shapes::Sphere(1.2f, 8, 12));
  CarShape car = Shapes::Car();
  MeshId body = r.CreateMesh(car.body), cabin = r.CreateMesh(car.cabin),
         wheel = r.CreateMesh(car.wheel);
  MaterialId walls[3] = {r.CreateMaterial({{0.8f, 0.75f, 0.65f, 1}, {}}),
                         r.CreateMaterial({{0.55f, 0.6f, 0.7f, 1}, {}}),
                         r.CreateMaterial({{0.7f, 0.45f, 0.35f, 1}, {}})};
  MaterialId road = r.CreateMaterial({{0.3f, 0.3f, 0.32f, 1}, {}});
  MaterialId paint[2] = {r.CreateMaterial({{0.9f, 0.15f, 0.1f, 1}, {}}),
                         r.CreateMaterial({{0.1f, 0.3f, 0.9f, 1}, {}})};
  MaterialId glass = r.CreateMaterial({{0.2f, 0.25f, 0.3f, 1}, {}});
  MaterialId tyre = r.CreateMaterial({{0.08f, 0.08f, 0.08f, 1}, {}});
  MaterialId bark = r.CreateMaterial({{0.4f, 0.28f, 0.15f, 1}, {}});
  MaterialId leaves = r.CreateMaterial({{0.2f, 0.55f, 0.2f, 1}, {}});

  // The ground shadows nothing and would cover the whole shadow map.
  list.items.push_back({ground, road, Mat4::Identity(), false});
  for (int i = 0; i < 400; ++i) {
    float x = static_cast<float>(i % 20 - 10) * 14, z = static_cast<float>(i / 20) * 14 - 60;
    float h = 4 + static_cast<float>((i * 7) % 9) * 2;
    list.Add(box, walls[i % 3], Mat4::TRS({x, h / 2, z}, {}, {8, h, 8}));
  }
  for (int i = 0; i < 50; ++i) {
    Vec3 at{static_cast<float>(i % 10 - 5) * 14 + 7, 0, static_cast<float>(i / 10) * 14 - 20};
    Quat turn = Quat::AngleAxis(static_cast<float>(i * 37), Vec3::Up());
    Mat4 m = Mat4::TRS(at, turn, Vec3::One());
    list.Add(body, paint[i % 2], m);
    list.Add(cabin, glass, m);
    for (Vec3 hub : car.wheelPositions)
      list.Add(wheel, tyre, m * Mat4::TRS(hub, {}, Vec3::One()));
  }
  for (int i = 0; i < 100; ++i) {
    Vec3 at{static_cast<float>(i % 20 - 10) * 14 + 9.5f, 0, static_cast<float>(i / 20) * 14 - 53};
    list.Add(trunk, bark, Mat4::TRS(at + Vec3{0, 1, 0}, {}, Vec3::One()));
    list.Add(crown, leaves, Mat4::TRS(at + Vec3{0, 2.8f, 0}, {}, Vec3::One()));
  }
  list.camera.position = {7, 3.5f, -45};
  list.camera.rotation = Quat::LookRotation({0.1f, -0.12f, 1});
}

Bench* Scene(QualityLevel quality) {
  static Bench* bench = [] {
    auto* b = new Bench;
    b->display = VirtualDisplay::Ensure(1280, 720);
    if (!b->display) return b;
    b->window = Window::Create({.title = "bench", .width = 1280, .height = 720,
                                .resizable = false, .vsync = false});
    if (b->window) b->renderer = Renderer::Create(*b->window);
    if (b->renderer) BuildStreets(*b->renderer, b->list);
    return b;
  }();
  if (bench->renderer) bench->renderer->SetQuality(quality);
  return bench;
}

void BM_Frame900Items(benchmark::State& state) {
  auto quality = static_cast<QualityLevel>(state.range(0));
  Bench* b = Scene(quality);
  if (!b->renderer) {
    state.SkipWithError("no display or no OpenGL 3.3");
    return;
  }
  for (int i = 0; i < 5; ++i) {  // warm the shader caches
    b->renderer->Render(b->list, b->overlay);
    b->renderer->Present();
  }
  for (auto _ : state) {
    b->window->PumpEvents();
    b->renderer->Render(b->list, b->overlay);
    b->renderer->Present();
  }
  state.SetLabel(std::string(QualityName(quality)) + ", shadows on");
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
  state.counters["draws"] = b->renderer->LastFrame().drawCalls;
  state.counters["drawn"] = b->renderer->LastFrame().itemsDrawn;
}
BENCHMARK(BM_Frame900Items)
    ->Arg(static_cast<int>(QualityLevel::High))
    ->Arg(static_cast<int>(QualityLevel::Medium))
    ->Arg(static_cast<int>(QualityLevel::Low))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// Only the Screenshot() call is timed: the read-back and the hand-off to the worker.
// The frame is finished first, so its drawing is not counted as read-back.
void BM_ScreenshotMainThread(benchmark::State& state) {
  Bench* b = Scene(QualityLevel::High);
  if (!b->renderer) {
    state.SkipWithError("no display or no OpenGL 3.3");
    return;
  }
  auto path = (std::filesystem::temp_directory_path() / "kl_bench_shot.png").string();
  for (auto _ : state) {
    b->renderer->Render(b->list, b->overlay);
    glFinish();
    auto start = std::chrono::steady_clock::now();
    b->renderer->Screenshot(path);
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    b->renderer->Present();
    b->renderer->WaitForScreenshots();  // keeps the encodes from queueing up
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ScreenshotMainThread)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// For comparison: the PNG encode the worker thread takes off the main thread (noise,
// so the compressor gets no help).
void BM_ScreenshotEncodeOnWorker(benchmark::State& state) {
  ScreenshotWriter writer;
  std::vector<uint8_t> pixels(1280 * 720 * 4);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
  auto path = (std::filesystem::temp_directory_path() / "kl_bench_encode.png").string();
  for (auto _ : state) {
    writer.Submit(path, 1280, 720, pixels);
    writer.WaitForAll();
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ScreenshotEncodeOnWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace kl

BENCHMARK_MAIN();
