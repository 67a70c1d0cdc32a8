// One durable preferences write (committed and synced before it returns) and one
// cached read. The write's goal is p99 <= 1 ms; each write is timed on its own so the
// median and the 99th percentile show as counters (in microseconds).
//
// The store lives in a fresh folder under $KERBLINE_BENCH_DIR (default /var/tmp, which
// is normally on disk; /tmp may be memory, where a sync costs nothing).
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace {

class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("KERBLINE_BENCH_DIR");
    std::string pattern = std::string(base && *base ? base : "/var/tmp") + "/kerbline-bench-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::filesystem::path File() const { return path_ / "prefs.sqlite"; }

 private:
  std::filesystem::path path_;
};

double Percentile(std::vector<double>& samples, double fraction) {
  if (samples.empty()) return 0;
  std::size_t index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
  return samples[index];
}

void BM_DurableWrite(benchmark::State& state) {
  BenchFolder folder;
  auto store = kl::PrefsStore::OpenFile(folder.File());
  if (!store->IsPersistent()) {
    state.SkipWithError("cannot open the store file");
    return;
  }
  std::vector<double> micros;
  int value = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    store->SetInt("Cash", ++value);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    micros.push_back(elapsed.count() * 1e6);
  }
  state.counters["p50_us"] = Percentile(micros, 0.50);
  state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(BM_DurableWrite)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_CachedRead(benchmark::State& state) {
  auto store = kl::PrefsStore::InMemory();
  for (int i = 0; i < 64; ++i) store->SetInt("Level" + std::to_string(i), i);
  store->SetInt("Cash", 30500);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Cash"));
}
BENCHMARK(BM_CachedRead);

}  // namespace

BENCHMARK_MAIN();
