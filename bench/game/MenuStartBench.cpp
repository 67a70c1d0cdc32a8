// Start-up of the menu, in process: engine start through the splash's background load to
// the first frame where the main menu's Play button takes a click (headless, frames back
// to back, so it leaves out the window and the pacing: bench_program times the real
// binary in a window for that), and in the window under Xvfb the cost of the frames in
// which one scene replaces another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/WindowedGame.h"
#include "bench/AppRig.h"
#include "bench/Goals.h"
#include "content/gameplay/GamePlayScene.h"

namespace kl::app {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Not a first run: the settings panel would otherwise cover the menu.
struct Run : AppRig {
  explicit Run(RigMode mode) : AppRig(mode) { PlayerPrefs::SetInt("ShowSettingDialogue", 1); }
};

// The splash loads the menu in the background, so this is wall time, frame after frame.
void BM_SplashToInteractiveMenu(benchmark::State& state) {
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Run run(RigMode::Headless);
    run.engine.LoadSceneImmediately(content::kFirstScene);
    bool ready = false;
    for (int frame = 0; frame < 6000 && !ready; ++frame) {
      run.Frame();
      float x = 0, y = 0;
      ready = run.engine.activeSceneName() == "Selection" && run.host.Locate("Canvas/Main Menu/Play", x, y).empty();
    }
    if (!ready) return state.SkipWithError("the main menu never took a click");
    state.SetIterationTime(MsSince(start) / 1000.0);
  }
}
BENCHMARK(BM_SplashToInteractiveMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// Steps the window until the active scene is `scene`; the time of the frame that made
// the switch, or a negative figure when it never came.
double SwitchFrame(WindowedGame& game, Engine& engine, const std::string& scene) {
  for (int frame = 0; frame < 6000; ++frame) {
    const Clock::time_point start = Clock::now();
    if (!game.Step(1.0 / 60.0)) return -1;
    const double ms = MsSince(start);
    if (engine.activeSceneName() == scene) return ms;
  }
  return -1;
}

// Each iteration: splash to "Selection", then a level requested from the menu to "Game
// Play". The reported time is the slower switch frame; both are counters.
void BM_WindowSceneSwitchFrame(benchmark::State& state) {
  auto display = SoftwareDisplay();
  if (!display) return state.SkipWithError("no X server and no Xvfb");
  double worstMenu = 0, worstLevel = 0;
  for (auto _ : state) {
    Run run(RigMode::Window);
    WindowedGame game{run.session};
    if (!game.Open()) return state.SkipWithError("no window or no OpenGL 3.3");
    run.engine.LoadSceneImmediately(content::kFirstScene);
    const double menu = SwitchFrame(game, run.engine, "Selection");
    for (int i = 0; i < 10; ++i) game.Step(1.0 / 60.0);  // the menu settles
    PlayerPrefs::SetInt("Level", 1);
    run.engine.LoadScene(content::kGamePlayScene);
    const double level = SwitchFrame(game, run.engine, std::string(content::kGamePlayScene));
    if (menu < 0 || level < 0) return state.SkipWithError("a scene never came");
    worstMenu = std::max(worstMenu, menu);
    worstLevel = std::max(worstLevel, level);
    state.SetIterationTime(std::max(menu, level) / 1000.0);
  }
  state.counters["splash_to_menu_ms"] = worstMenu;
  state.counters["menu_to_level_ms"] = worstLevel;
  bench::Goals::Record({"in process: \"Selection\" -> \"Game Play\" frame", bench::Aim::None, 0, worstLevel, "ms",
                        "the switch frame alone, worst of 5; bench_program has the real window's"});
}
BENCHMARK(BM_WindowSceneSwitchFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace kl::app

KERBLINE_BENCH_MAIN();
