#pragma once
// The goals the benchmarks measure against, printed beside their figures. A benchmark
// calls Goals::Record once per figure; the program's main (KERBLINE_BENCH_MAIN) prints
// the table after the run and, when $KERBLINE_GOALS_FILE names a file, appends the same
// lines to it, so `make bench` can show every program's goals together at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace kl::bench {

// How a figure is held against its goal.
enum class Aim {
  AtMost,   // met when the figure is no more than the goal
  AtLeast,  // met when the figure is at least the goal
  None,     // a figure shown for reading, with no goal
};

struct Goal {
  std::string measure;
  Aim aim = Aim::None;
  double goal = 0;
  double now = 0;
  std::string unit;
  std::string note;  // what the figure is: the run, the sample, a figure beside it
};

class Goals {
 public:
  // A later record of the same measure replaces the earlier one (benchmarks may run
  // their body more than once).
  static void Record(Goal goal) {
    auto& all = List();
    auto same = std::find_if(all.begin(), all.end(), [&](const Goal& g) { return g.measure == goal.measure; });
    if (same != all.end()) *same = std::move(goal);
    else all.push_back(std::move(goal));
  }

  static std::string Line(const Goal& g) {
    char goal[64] = "-", now[64], verdict[16] = "";
    const char* unit = g.unit.c_str();
    if (g.aim != Aim::None) {
      std::snprintf(goal, sizeof goal, "%s %s %s", g.aim == Aim::AtMost ? "<=" : ">=", Number(g.goal).c_str(), unit);
      const bool met = g.aim == Aim::AtMost ? g.now <= g.goal : g.now >= g.goal;
      std::snprintf(verdict, sizeof verdict, "%s", met ? "met" : "NOT MET");
    }
    std::snprintf(now, sizeof now, "%s %s", Number(g.now).c_str(), unit);
    char line[512];
    std::snprintf(line, sizeof line, "%-58s %-14s %-14s %-8s %s", g.measure.c_str(), goal, now, verdict,
                  g.note.c_str());
    return line;
  }

  static void Print() {
    const auto& all = List();
    if (all.empty()) return;
    std::FILE* file = nullptr;
    if (const char* path = std::getenv("KERBLINE_GOALS_FILE"); path && *path) file = std::fopen(path, "a");
    // The figures move with what else runs on the machine: say how busy it was.
    double load[1] = {0};
    getloadavg(load, 1);
    char context[128];
    std::snprintf(context, sizeof context, "(load average %.1f on %ld cores while %s ran)", load[0],
                  sysconf(_SC_NPROCESSORS_ONLN), Program().c_str());
    std::printf("\n%-58s %-14s %-14s %-8s %s\n", "measure", "goal", "now", "", context);
    if (file) std::fprintf(file, "%s\n", context);
    for (const Goal& g : all) {
      const std::string line = Line(g);
      std::printf("%s\n", line.c_str());
      if (file) std::fprintf(file, "%s\n", line.c_str());
    }
    std::fflush(stdout);
    if (file) std::fclose(file);
  }

 private:
  static std::string& Program() {
    static std::string name;
    return name;
  }

 public:
  static void SetProgram(const char* argv0) {
    std::string path = argv0 ? argv0 : "";
    Program() = path.substr(path.find_last_of('/') + 1);
  }

 private:
  static std::vector<Goal>& List() {
    static std::vector<Goal> all;
    return all;
  }
  // Three significant figures, without an exponent for the sizes we print.
  static std::string Number(double v) {
    char text[32];
    if (v >= 100 || v <= -100) std::snprintf(text, sizeof text, "%.0f", v);
    else if (v >= 10 || v <= -10) std::snprintf(text, sizeof text, "%.1f", v);
    else std::snprintf(text, sizeof text, "%.3g", v);
    return text;
  }
};

// The median of `samples` (reorders them); 0 for none.
inline double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  auto mid = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), mid, samples.end());
  return *mid;
}

// The value below which `fraction` of `samples` lie (nearest rank); 0 for none.
inline double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  auto at = samples.begin() + static_cast<std::ptrdiff_t>(std::min(index, samples.size() - 1));
  std::nth_element(samples.begin(), at, samples.end());
  return *at;
}

}  // namespace kl::bench

// BENCHMARK_MAIN, then the goals table.
#define KERBLINE_BENCH_MAIN()                                       \
  int main(int argc, char** argv) {                                 \
    ::kl::bench::Goals::SetProgram(argv[0]);                        \
    ::benchmark::Initialize(&argc, argv);                           \
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    ::benchmark::RunSpecifiedBenchmarks();                          \
    ::benchmark::Shutdown();                                        \
    ::kl::bench::Goals::Print();                                    \
    return 0;                                                       \
  }
