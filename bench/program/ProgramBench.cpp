// The real binary, launched as a player launches it, with its own disk, sound device
// (SDL's dummy driver) and window (Mesa's software GL on $DISPLAY or a private Xvfb):
//   - cold start to the first frame shown in which the main menu's Play button takes a
//     click, beside a bare SDL window's first frame, launched in turn in the same run;
//   - the frames around the switch from "Selection" to "Game Play" when a level is
//     picked from the menu, and the window's peak resident memory;
//   - a whole headless `wait 600` on level 1 with its traffic: speed-up and peak memory.
// The window prints a line per frame shown when $KERBLINE_FRAME_MARK is set (see
// WindowedGame); times are from the fork to the moment its line is read.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Goals.h"
#include "platform/render/VirtualDisplay.h"

namespace kl {
namespace {

using Clock = std::chrono::steady_clock;
using bench::Aim;
using bench::Goals;
namespace fs = std::filesystem;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A folder of this run's data folders and scripts, removed at exit.
const fs::path& Scratch() {
  static struct Dir {
    fs::path path;
    Dir() {
      char pattern[] = "/tmp/kerbline-bench-XXXXXX";
      if (const char* made = mkdtemp(pattern)) path = made;
    }
    ~Dir() {
      std::error_code ec;
      if (!path.empty()) fs::remove_all(path, ec);
    }
  } dir;
  return dir.path;
}

fs::path WriteScript(const std::string& name, const std::string& text) {
  fs::path file = Scratch() / name;
  std::ofstream(file) << text;
  return file;
}

// One launch: stdout read line by line as it comes, stderr to a file shown on failure.
class Launch {
 public:
  Launch(std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env = {}) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    errFile_ = Scratch() / ("stderr-" + std::to_string(++count_) + ".txt");
    start_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(pipeEnds[1], STDOUT_FILENO);
      const int err = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err >= 0) dup2(err, STDERR_FILENO);
      close(pipeEnds[0]);
      close(pipeEnds[1]);
      for (auto& [key, value] : env) setenv(key.c_str(), value.c_str(), 1);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(pipeEnds[1]);
    out_ = pipeEnds[0];
  }
  ~Launch() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      Wait(5000);
    }
    if (out_ >= 0) close(out_);
  }
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  bool Started() const { return pid_ > 0 && out_ >= 0; }

  // Reads lines until `take` returns false or the output ends; false on the deadline.
  // `take` gets each line with the milliseconds since the launch.
  bool ReadLines(double deadlineMs, const std::function<bool(const std::string&, double)>& take) {
    while (true) {
      size_t newline;
      while ((newline = pending_.find('\n')) != std::string::npos) {
        const std::string line = pending_.substr(0, newline);
        pending_.erase(0, newline + 1);
        if (!take(line, MsSince(start_))) return true;
      }
      const double left = deadlineMs - MsSince(start_);
      if (left <= 0) return false;
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left) + 1) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) return true;  // the output ended
      pending_.append(buffer, static_cast<size_t>(n));
    }
  }

  void Terminate() {
    if (pid_ > 0 && !exited_) kill(pid_, SIGTERM);
  }

  // Waits for the exit (SIGKILL after `deadlineMs`), reading away what is left of its
  // output; false when it had to be killed.
  bool Wait(double deadlineMs) {
    if (pid_ <= 0 || exited_) return exited_;
    const Clock::time_point start = Clock::now();
    bool killed = false;
    while (true) {
      int status = 0;
      rusage usage{};
      const pid_t done = wait4(pid_, &status, WNOHANG, &usage);
      if (done == pid_) {
        exited_ = true;
        wallMs_ = MsSince(start_);
        maxRssMb_ = static_cast<double>(usage.ru_maxrss) / 1024.0;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return !killed;
      }
      if (!killed && MsSince(start) > deadlineMs) {
        kill(pid_, SIGKILL);
        killed = true;
      }
      char buffer[4096];
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, 5) > 0 && read(out_, buffer, sizeof buffer) <= 0) usleep(2000);
    }
  }

  double wallMs() const { return wallMs_; }
  double maxRssMb() const { return maxRssMb_; }
  int exitCode() const { return exitCode_; }
  std::string Errors() const {
    std::ifstream in(errFile_);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    return text.size() > 600 ? text.substr(text.size() - 600) : text;
  }

 private:
  static inline int count_ = 0;
  pid_t pid_ = -1;
  int out_ = -1;
  fs::path errFile_;
  Clock::time_point start_;
  std::string pending_;
  bool exited_ = false;
  double wallMs_ = 0, maxRssMb_ = 0;
  int exitCode_ = -1;
};

// The window on Mesa's software GL, with silent sound, on $DISPLAY or a private Xvfb
// (which the launched programs inherit through DISPLAY).
std::unique_ptr<VirtualDisplay> Display() {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return VirtualDisplay::Ensure(1280, 720);
}

// A returning player's data folder: the first run's settings panel would cover the menu.
// Made by the binary itself, headless, so the store's files are the program's own.
fs::path ReturningPlayer(const std::string& name) {
  const fs::path dir = Scratch() / name;
  if (fs::exists(dir)) return dir;
  const fs::path script = WriteScript(name + "-first-run.txt", "pref-int ShowSettingDialogue 1\nframes 2\nquit\n");
  Launch first({KERBLINE_BINARY, "--headless", "--data-dir", dir.string(), "--script", script.string()});
  first.Wait(60000);
  return dir;
}

struct Frame {
  unsigned long long number = 0;  // the engine's: it stands still under a full-screen advert
  double ms = 0;  // the frame's own time, events to present
  bool ready = false;
  std::string scene;
};

std::string Ms(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", ms);
  return text;
}

// "frame: N MS ready|- SCENE"
bool ParseFrame(const std::string& line, Frame& frame) {
  if (line.rfind("frame: ", 0) != 0) return false;
  std::istringstream in(line.substr(7));
  std::string ready;
  in >> frame.number >> frame.ms >> ready;
  frame.ready = ready == "ready";
  std::getline(in >> std::ws, frame.scene);
  return true;
}

void BM_ColdStartToMenu(benchmark::State& state) {
  auto display = Display();
  if (!display) return state.SkipWithError("no X server and no Xvfb");
  const fs::path data = ReturningPlayer("cold-start");
  std::vector<double> menu, firstFrame, bare;
  for (auto _ : state) {
    {
      Launch window({KERBLINE_BARE_WINDOW});
      double at = -1;
      window.ReadLines(20000, [&](const std::string& line, double ms) {
        if (line.rfind("frame:", 0) == 0) at = ms;
        return at < 0;
      });
      window.Wait(10000);
      if (at < 0) return state.SkipWithError(("the bare window drew nothing: " + window.Errors()).c_str());
      bare.push_back(at);
    }
    Launch game({KERBLINE_BINARY, "--data-dir", data.string()},
                {{"KERBLINE_FRAME_MARK", "Canvas/Main Menu/Play"}});
    double first = -1, ready = -1;
    game.ReadLines(30000, [&](const std::string& line, double ms) {
      Frame frame;
      if (!ParseFrame(line, frame)) return true;
      if (first < 0) first = ms;
      if (frame.ready) ready = ms;
      return ready < 0;
    });
    game.Terminate();
    game.Wait(10000);
    if (ready < 0) return state.SkipWithError(("the menu never took a click: " + game.Errors()).c_str());
    firstFrame.push_back(first);
    menu.push_back(ready);
    state.SetIterationTime(ready / 1000.0);
  }
  const double ms = bench::Median(menu), bareMs = bench::Median(bare), firstMs = bench::Median(firstFrame);
  state.counters["menu_ms"] = ms;
  state.counters["first_frame_ms"] = firstMs;
  state.counters["bare_window_ms"] = bareMs;
  const std::string runs = "median of " + std::to_string(menu.size());
  Goals::Record({"cold start to the first clickable menu frame, window", Aim::AtMost, 400, ms, "ms",
                 runs + "; bare window " + std::to_string(static_cast<int>(bareMs + 0.5)) + " ms, first splash frame " +
                     std::to_string(static_cast<int>(firstMs + 0.5)) + " ms"});
  Goals::Record({"cold start: bare SDL window, one frame (baseline)", Aim::None, 0, bareMs, "ms",
                 runs + ", launched in turn with the game"});
}
BENCHMARK(BM_ColdStartToMenu)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The menu's road to level 1: Play, the garage's Select (vehicle 1), the level's button,
// which shows the loading cover and loads "Game Play" in its frame, and the interstitial
// that opens over the level; half a second later the advert's close button, as a
// player presses it, then a second and a half of the level. The worst frame from 5
// before the switch to 30 after it (the cover, the build, the advert over the new
// scene), the worst of the level's first 30 frames once the advert has gone (the first
// frames the level itself is seen in), the level's settled frame, and the peak memory.
void BM_WindowSwitchToGamePlay(benchmark::State& state) {
  auto display = Display();
  if (!display) return state.SkipWithError("no X server and no Xvfb");
  // The advert's close button, top right, where AdOverlay puts it on a 1280x720 screen.
  const fs::path script = WriteScript("switch.txt",
                                      "wait 2\n"
                                      "click Canvas/Main Menu/Play\n"
                                      "frames 1\n"
                                      "click Canvas/Vehicle Selection/Select\n"
                                      "frames 1\n"
                                      "click Canvas/Level Selection/Levels/Level 1\n"
                                      "frames 30\n"
                                      "touch 1236 44\n"
                                      "frames 90\n"
                                      "quit\n");
  std::vector<double> worst, atSwitch, afterAdvert, steady, rss;
  for (auto _ : state) {
    const fs::path data = ReturningPlayer("switch-" + std::to_string(worst.size()));
    Launch game({KERBLINE_BINARY, "--data-dir", data.string(), "--script", script.string()},
                {{"KERBLINE_FRAME_MARK", ""}});
    std::vector<Frame> frames;
    game.ReadLines(120000, [&](const std::string& line, double) {
      Frame frame;
      if (ParseFrame(line, frame)) frames.push_back(frame);
      return true;
    });
    game.Wait(20000);
    if (game.exitCode() != 0) return state.SkipWithError(("the script failed: " + game.Errors()).c_str());
    auto first = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.scene == "Game Play"; });
    if (first == frames.end()) return state.SkipWithError("\"Game Play\" never came");
    const auto at = first - frames.begin();
    const auto slowest = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
      double ms = 0;
      for (auto i = std::max<std::ptrdiff_t>(from, 0); i < std::min(to, std::ssize(frames)); ++i)
        ms = std::max(ms, frames[static_cast<size_t>(i)].ms);
      return ms;
    };
    const double around = slowest(at - 5, at + 31);
    // The frame that made the switch: the one before the first "Game Play" frame if the
    // load ran inside it, so the larger of the two.
    atSwitch.push_back(std::max(first->ms, at > 0 ? frames[static_cast<size_t>(at - 1)].ms : 0.0));
    worst.push_back(around);
    // The level's own frames: from the first one whose engine frame moved on after the
    // advert held it.
    auto resumed = at + 1;
    while (resumed < std::ssize(frames) && frames[static_cast<size_t>(resumed)].number ==
                                               frames[static_cast<size_t>(resumed - 1)].number)
      ++resumed;
    if (resumed + 30 >= std::ssize(frames)) return state.SkipWithError("the level never ran after the advert");
    afterAdvert.push_back(slowest(resumed, resumed + 30));
    std::vector<double> later;
    for (auto i = resumed + 30; i < std::ssize(frames); ++i) later.push_back(frames[static_cast<size_t>(i)].ms);
    steady.push_back(bench::Median(later));
    rss.push_back(game.maxRssMb());
    state.SetIterationTime(around / 1000.0);
  }
  const double worstMs = *std::max_element(worst.begin(), worst.end());
  const double afterMs = *std::max_element(afterAdvert.begin(), afterAdvert.end());
  const double switchMs = bench::Median(atSwitch), rssMb = *std::max_element(rss.begin(), rss.end());
  const double steadyMs = bench::Median(steady);
  state.counters["worst_frame_ms"] = worstMs;
  state.counters["switch_frame_ms"] = switchMs;
  state.counters["after_advert_ms"] = afterMs;
  state.counters["steady_frame_ms"] = steadyMs;
  state.counters["max_rss_mb"] = rssMb;
  const std::string runs = std::to_string(worst.size()) + " runs";
  Goals::Record({"worst frame around \"Selection\" -> \"Game Play\", window", Aim::AtMost, 16, worstMs, "ms",
                 "worst of " + runs + " (median " + Ms(bench::Median(worst)) + "), frames -5..+30; the switch frame " +
                     Ms(switchMs) + " ms (median)"});
  Goals::Record({"worst of the level's first 30 frames after the advert, window", Aim::None, 0, afterMs, "ms",
                 "worst of " + runs + " (median " + Ms(bench::Median(afterAdvert)) + "); the level's settled frame " +
                     Ms(steadyMs) + " ms (median)"});
  Goals::Record({"resident memory, window, menu then level 1", Aim::AtMost, 200, rssMb, "MB", "peak, " + runs});
}
BENCHMARK(BM_WindowSwitchToGamePlay)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole program, start to exit: start-up, the splash's first frame, level 1 with its
// traffic for 600 game seconds, the store on disk.
void BM_HeadlessBinaryLevel1(benchmark::State& state) {
  const fs::path script =
      WriteScript("level1.txt", "pref-int Level 1\npref-int Vehicle 1\nload Game Play\nwait 600\nquit\n");
  std::vector<double> speedUps, rss;
  for (auto _ : state) {
    const fs::path data = Scratch() / ("headless-" + std::to_string(speedUps.size()));
    Launch game({KERBLINE_BINARY, "--headless", "--data-dir", data.string(), "--script", script.string()});
    game.Wait(300000);
    if (game.exitCode() != 0) return state.SkipWithError(("the run failed: " + game.Errors()).c_str());
    speedUps.push_back(600.0 / (game.wallMs() / 1000.0));
    rss.push_back(game.maxRssMb());
    state.SetIterationTime(game.wallMs() / 1000.0);
  }
  const double speedUp = bench::Median(speedUps), rssMb = *std::max_element(rss.begin(), rss.end());
  state.counters["speed_up"] = speedUp;
  state.counters["max_rss_mb"] = rssMb;
  const std::string runs = std::to_string(speedUps.size()) + " runs";
  Goals::Record({"headless speed-up, the binary, level 1, 20 cars", Aim::AtLeast, 500, speedUp, "x",
                 "median of " + runs + ", start to exit, store on disk"});
  Goals::Record({"resident memory, headless, level 1 wait 600", Aim::AtMost, 64, rssMb, "MB", "peak, " + runs});
}
BENCHMARK(BM_HeadlessBinaryLevel1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kl

KERBLINE_BENCH_MAIN();
