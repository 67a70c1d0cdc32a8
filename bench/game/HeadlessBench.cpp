// The headless program's own frame (see AppRig: input hook, ad network, script, silent
// sound) playing level 1, each frame timed on its own:
//   - speed-up over real time of a `wait 600` run, traffic off and with its 20 cars,
//     and the frame's median and 99th percentile with the cars;
//   - the frame's cost against the number of traffic cars;
//   - a long run: the level played and restarted every five game minutes, with the
//     frame time and the resident memory of every game minute. Ten game minutes by
//     default; KERBLINE_LONG_RUN_MINUTES=60 (make bench-long) plays the hour.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/AppRig.h"
#include "bench/Goals.h"
#include "content/gameplay/GamePlayScene.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficSpawner.h"

namespace kl::app {
namespace {

using Clock = std::chrono::steady_clock;
using bench::Aim;
using bench::Goals;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kLevelSeconds = 600;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// Resident memory now, in MB (the process's, so only its changes mean anything here).
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// CPU time of this thread, in seconds: unlike the wall clock it does not count the
// time other programs on a busy machine hold the core.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Level 1 with vehicle 1 loaded the way a script's `load Game Play` leaves it, and the
// script `script` to run in it. Traffic: -1 switches the spawner off, otherwise it keeps
// up to that many cars (20 as shipped).
struct LevelRig {
  AppRig rig;
  TrafficSpawner* traffic = nullptr;

  LevelRig(int cars, const std::string& script) : rig(RigMode::Headless, RigScript(script)) {
    PlayerPrefs::SetInt("Level", 1);
    PlayerPrefs::SetInt("Vehicle", 1);
    rig.engine.LoadSceneImmediately(content::kGamePlayScene);
    traffic = rig.engine.FindObjectOfType<TrafficSpawner>(true);
    if (!traffic) return;
    if (cars < 0) traffic->gameObject()->SetActive(false);
    else traffic->maxCars = cars;
  }

  size_t Cars() const { return traffic && traffic->gameObject()->activeInHierarchy() ? traffic->activeCount() : 0; }
  size_t PhysicalCars() const {
    size_t n = 0;
    if (Cars() > 0)
      for (TrafficCar* car : traffic->activeCars()) n += car->physical() ? 1 : 0;
    return n;
  }
};

struct RunFigures {
  double wall = 0;  // seconds for the whole run
  double cpu = 0;   // of them, seconds the main thread ran
  std::vector<double> frameMicros;
  size_t carsMin = 0;
  double carsAvg = 0;
  uint64_t digest = 0;  // of every frame's poses: equal runs, equal digests
};

// Folds where the player and every traffic car stand into `digest` (FNV-1a over the
// floats' bits): two runs of one script must agree to the last bit.
void Fold(uint64_t& digest, Vec3 v) {
  for (float f : {v.x, v.y, v.z}) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    digest = (digest ^ bits) * 1099511628211ull;
  }
}
void FoldPoses(uint64_t& digest, const LevelRig& level) {
  if (!level.traffic) return;
  if (GameObject* player = level.traffic->target()) Fold(digest, player->transform().position());
  if (level.Cars() == 0) return;
  for (TrafficCar* car : level.traffic->activeCars()) Fold(digest, car->transform().position());
}

// The script to its end, as the headless loop runs it; every frame timed.
RunFigures Play(LevelRig& level) {
  RunFigures out;
  out.frameMicros.reserve(static_cast<size_t>(kLevelSeconds * 60) + 8);
  out.carsMin = SIZE_MAX;
  out.digest = 14695981039346656037ull;
  double cars = 0;
  const Clock::time_point start = Clock::now();
  const double cpuStart = ThreadCpuSeconds();
  while (!level.rig.runner.finished() && !level.rig.engine.quitRequested()) {
    const Clock::time_point before = Clock::now();
    level.rig.Frame();
    out.frameMicros.push_back(Seconds(before, Clock::now()) * 1e6);
    FoldPoses(out.digest, level);
    // Cars counted after the first game second: the pool fills over the first frames.
    if (out.frameMicros.size() > 60) {
      const size_t n = level.Cars();
      out.carsMin = std::min(out.carsMin, n);
      cars += static_cast<double>(n);
    }
  }
  out.wall = Seconds(start, Clock::now());
  out.cpu = ThreadCpuSeconds() - cpuStart;
  if (out.carsMin == SIZE_MAX) out.carsMin = 0;
  out.carsAvg = out.frameMicros.size() > 60 ? cars / static_cast<double>(out.frameMicros.size() - 60) : 0;
  return out;
}

// Arguments: 0 traffic off, 1 the level's 20 cars. Each iteration is a whole `wait 600`.
void BM_HeadlessLevel1(benchmark::State& state) {
  const bool traffic = state.range(0) != 0;
  std::vector<double> speedUps, cpuSpeedUps, frames;
  size_t carsMin = SIZE_MAX;
  std::vector<uint64_t> digests;
  for (auto _ : state) {
    LevelRig level(traffic ? 20 : -1, "wait 600\n");
    RunFigures run = Play(level);
    digests.push_back(run.digest);
    state.SetIterationTime(run.wall);
    speedUps.push_back(kLevelSeconds / run.wall);
    cpuSpeedUps.push_back(kLevelSeconds / run.cpu);
    frames.insert(frames.end(), run.frameMicros.begin(), run.frameMicros.end());
    carsMin = std::min(carsMin, run.carsMin);
  }
  const double speedUp = bench::Median(speedUps);
  const double p50 = bench::Percentile(frames, 0.50), p99 = bench::Percentile(frames, 0.99);
  state.counters["speed_up"] = speedUp;
  state.counters["p50_us"] = p50;
  state.counters["p99_us"] = p99;
  state.counters["cars_min"] = static_cast<double>(carsMin);
  // What the main thread's own work would allow: the rest of the wall time it waited.
  // A speed-up that changed where things go is no speed-up: every run must repeat the first.
  const bool repeated = std::all_of(digests.begin(), digests.end(), [&](uint64_t d) { return d == digests.front(); });
  if (!repeated) state.SkipWithError("the runs' poses differ: the headless run is not deterministic");
  const std::string runs = "median of " + std::to_string(speedUps.size()) + " runs" +
                           (repeated ? " (poses equal in every run)" : " (POSES DIFFER between runs)") +
                           "; main thread's CPU alone " + std::to_string(static_cast<int>(bench::Median(cpuSpeedUps))) + "x";
  if (!traffic) {
    Goals::Record({"headless speed-up, level 1, wait 600, no traffic", Aim::AtLeast, 1000, speedUp, "x", runs});
    Goals::Record({"headless frame p50, level 1, no traffic", Aim::None, 0, p50, "us", ""});
    return;
  }
  if (carsMin < 20) state.SkipWithError(("traffic fell to " + std::to_string(carsMin) + " cars").c_str());
  Goals::Record({"headless speed-up, level 1, wait 600, 20 cars", Aim::AtLeast, 500, speedUp, "x",
                 runs + ", cars on the road >= " + std::to_string(carsMin)});
  Goals::Record({"\"Game Play\" frame p99, level 1, 20 cars", Aim::AtMost, 250, p99, "us",
                 "p50 " + std::to_string(static_cast<int>(p50 + 0.5)) + " us"});
}
BENCHMARK(BM_HeadlessLevel1)
    ->ArgName("traffic")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The frame's median and the main thread's CPU time per frame against the cars the
// spawner keeps (0 = spawner on, no cars). The slope over 0..20 cars is the cost of one
// car, taken from the CPU time: the wall clock also counts the waits for the ad
// network's thread, which vary with how busy the machine is, not with the cars.
void BM_TrafficCars(benchmark::State& state) {
  static std::map<int, std::pair<double, double>> medians;  // cars asked -> (CPU us, cars seen)
  const int asked = static_cast<int>(state.range(0));
  LevelRig level(asked, "");
  for (int i = 0; i < 300; ++i) level.rig.Frame();  // the pool fills, the cars spread out
  std::vector<double> micros;
  double cars = 0, physical = 0;
  const double cpuStart = ThreadCpuSeconds();
  for (auto _ : state) {
    const Clock::time_point before = Clock::now();
    level.rig.Frame();
    const double seconds = Seconds(before, Clock::now());
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
    cars += static_cast<double>(level.Cars());
    physical += static_cast<double>(level.PhysicalCars());
  }
  const double n = static_cast<double>(std::max<size_t>(micros.size(), 1));
  const double cpu = (ThreadCpuSeconds() - cpuStart) / n * 1e6;
  state.counters["p50_us"] = bench::Median(micros);
  state.counters["cpu_us"] = cpu;
  state.counters["cars_avg"] = cars / n;
  state.counters["physical_avg"] = physical / n;
  medians[asked] = {cpu, cars / n};
  if (medians.count(0) && medians.count(20) && medians[20].second > 0) {
    const double perCar = (medians[20].first - medians[0].first) / medians[20].second;
    Goals::Record({"traffic: frame CPU per car (0 -> 20 cars)", Aim::None, 0, perCar, "us",
                   "frame CPU " + std::to_string(static_cast<int>(medians[0].first + 0.5)) + " us at 0 cars"});
  }
  if (medians.count(20) && medians.count(40) && medians[40].second > medians[20].second) {
    const double perCar = (medians[40].first - medians[20].first) / (medians[40].second - medians[20].second);
    Goals::Record({"traffic: frame CPU per car (20 -> 40 cars)", Aim::None, 0, perCar, "us",
                   "equal to the above when the cost is linear in the cars"});
  }
}
BENCHMARK(BM_TrafficCars)
    ->ArgName("cars")
    ->Arg(0)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

int LongRunMinutes() {
  const char* text = std::getenv("KERBLINE_LONG_RUN_MINUTES");
  const int minutes = text ? std::atoi(text) : 10;
  return std::clamp(minutes, 4, 1440);
}

// The least of v[from, to).
double Least(const std::vector<double>& v, size_t from, size_t to) {
  return *std::min_element(v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(to));
}

// The level restarted every five game minutes (the last stretch may be shorter), with
// its traffic. Per game minute: the frame's wall-clock median, the main thread's CPU
// time per frame, and at the minute's end the resident memory and the scene's objects
// and components (what every frame walks). Frame time growth holds the later half of
// the minutes against the earlier half (leaving out the first minute, which warms
// caches and fills the pool), each half by its least minute: a leak raises every later
// minute, a burst of other work on the machine only some. The counts and the memory
// do not depend on how busy the machine is.
void BM_LongRun(benchmark::State& state) {
  const int minutes = LongRunMinutes();
  std::string script;
  for (int at = 0; at < minutes; at += 5)
    script += "load Game Play\nwait " + std::to_string(std::min(5, minutes - at) * 60) + "\n";
  for (auto _ : state) {
    LevelRig level(20, script);
    std::vector<double> wallP50, cpuUs, rss, objects, components, frame;
    frame.reserve(3600);
    const Clock::time_point start = Clock::now();
    double cpuStart = ThreadCpuSeconds();
    while (!level.rig.runner.finished() && !level.rig.engine.quitRequested()) {
      const Clock::time_point before = Clock::now();
      level.rig.Frame();
      frame.push_back(Seconds(before, Clock::now()) * 1e6);
      if (frame.size() == 3600) {
        const double cpu = ThreadCpuSeconds();
        wallP50.push_back(bench::Median(frame));
        cpuUs.push_back((cpu - cpuStart) / 3600 * 1e6);
        rss.push_back(ResidentMb());
        objects.push_back(static_cast<double>(level.rig.engine.objectCount()));
        components.push_back(static_cast<double>(level.rig.engine.FindObjectsOfType<Component>(true).size()));
        frame.clear();
        cpuStart = ThreadCpuSeconds();
      }
    }
    const double wall = Seconds(start, Clock::now());
    state.SetIterationTime(wall);
    const size_t n = wallP50.size();
    if (n < 4) return state.SkipWithError("the run ended before four game minutes");
    std::printf("long run, %d game minutes in %.1f s of wall time\n", minutes, wall);
    std::printf("  minute  frame p50 us  frame cpu us  resident MB  objects  components\n");
    for (size_t m = 0; m < n; ++m)
      std::printf("  %6zu  %12.1f  %12.1f  %11.1f  %7.0f  %10.0f\n", m + 1, wallP50[m], cpuUs[m], rss[m], objects[m],
                  components[m]);
    const size_t half = 1 + (n - 1) / 2;  // minutes [1, half) and [half, n), 0-based
    auto growth = [&](const std::vector<double>& v) { return (Least(v, half, n) / Least(v, 1, half) - 1) * 100; };
    const double wallGrowth = growth(wallP50), cpuGrowth = growth(cpuUs);
    const double rssGrowth = rss.back() - rss[1];
    const double objectGrowth = Least(objects, half, n) - Least(objects, 1, half);
    const double componentGrowth = Least(components, half, n) - Least(components, 1, half);
    state.counters["cpu_growth_pct"] = cpuGrowth;
    state.counters["wall_growth_pct"] = wallGrowth;
    state.counters["rss_growth_mb"] = rssGrowth;
    const std::string span = std::to_string(minutes) + " game minutes, later half against earlier";
    Goals::Record({"long run: frame time growth (p50)", Aim::AtMost, 10, wallGrowth, "%",
                   span + "; main thread CPU " +
                       std::to_string(static_cast<int>(cpuGrowth)) + " %"});
    Goals::Record({"long run: resident memory growth", Aim::AtMost, 1, rssGrowth, "MB",
                   "minute " + std::to_string(n) + " against minute 2"});
    Goals::Record({"long run: scene objects growth", Aim::AtMost, 0, objectGrowth, "", span});
    Goals::Record({"long run: components growth", Aim::AtMost, 0, componentGrowth, "", span});
  }
}
BENCHMARK(BM_LongRun)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kl::app

KERBLINE_BENCH_MAIN();
