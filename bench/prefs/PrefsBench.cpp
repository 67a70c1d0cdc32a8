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

#include <sqlite3.h>

#include "platform/engine/Log.h"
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

// A write while another process holds the file's write lock: the frame must not wait
// for the lock (the store's own thread retries), so this stays far below the lock's
// 100 ms wait.
void BM_WriteWhileLocked(benchmark::State& state) {
  BenchFolder folder;
  auto store = kl::PrefsStore::OpenFile(folder.File());
  sqlite3* blocker = nullptr;
  if (!store->IsPersistent() || sqlite3_open(folder.File().c_str(), &blocker) != SQLITE_OK ||
      sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot lock the store file");
    sqlite3_close(blocker);
    return;
  }
  kl::SetLogSink([](kl::LogLevel, std::string_view) {});
  int value = 0;
  for (auto _ : state) store->SetInt("Cash", ++value);
  kl::SetLogSink({});
  sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);
}
BENCHMARK(BM_WriteWhileLocked)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_CachedRead(benchmark::State& state) {
  auto store = kl::PrefsStore::InMemory();
  for (int i = 0; i < 64; ++i) store->SetInt("Level" + std::to_string(i), i);
  store->SetInt("Cash", 30500);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Cash"));
}
BENCHMARK(BM_CachedRead);

}  // namespace

BENCHMARK_MAIN();
