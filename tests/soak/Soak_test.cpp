// The whole game run headless for a long while on random input: keys, axes, clicks on
// whichever button is active, and scene loads. Every frame the balances must be in
// their range, every object's position finite and every trace line well formed.
//
// CI runs a short soak bounded by wall time. For the long one, set
// KERBLINE_SOAK_GAME_HOURS (game hours to play; the wall-time bound is then lifted)
// and KERBLINE_SOAK_SEED, ideally on the sanitizer build:
//   KERBLINE_SOAK_GAME_HOURS=1 ./build/asan/tests/soak/kerbline_soak_tests
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "game/keys/PrefKeys.h"
#include "game/progress/catalogue/SaveLoadVehiclesData.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "tests/platform/storage/TempDir.h"

namespace kl {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// An unset or empty variable gives the fallback. Text that isn't a number reads as 0 through atof,
// so such a value for the game hours makes the frame limit 0 and the play loop ends at once.
double EnvNumber(const char* name, double fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atof(value) : fallback;
}

// The checks reach the test by two roads: trace lines arrive through the sink while the engine
// runs, balances and positions are read after each tick. Both only note faults, and the test's
// loop looks at that list to decide whether to go on.
class Soak : public ::testing::Test {
 protected:
  Soak() {
    PlayerPrefs::Close();
    InputState::Main().Reset();
    SaveLoadVehiclesData::SetFolder(dir.Path());
    ads::AdServices::Install(&network.AdMob(), &network.SecondNetwork());
    SetLogSink([](LogLevel, std::string_view) {});
    // The sink holds `this`, so it must be taken out before the fixture's members go.
    SetTraceSink([this](std::string_view kind, std::string_view text) { CheckTrace(kind, text); });
    physics.Install(engine);
    engine.SetInputHook([this] {
      InputState::Main().BeginFrame(engine.unscaledDeltaTime());
      network.Advance(engine.unscaledDeltaTime());
    });
    content::RegisterScenes(engine, dir.Path());
  }
  // This body runs before the members are destroyed, so the sinks and the ad services let go of
  // the fixture and its network while both still exist.
  ~Soak() override {
    SetTraceSink({});
    SetLogSink({});
    ads::AdServices::Clear();
    SaveLoadVehiclesData::SetFolder({});
    InputState::Main().Reset();
    PlayerPrefs::Close();
  }

  void CheckTrace(std::string_view kind, std::string_view text) {
    ++traceLines;
    static const std::set<std::string_view> kinds = {"scene", "log", "event", "pref", "ad", "camera", "url"};
    if (!kinds.contains(kind)) Fault("unknown trace kind '" + std::string(kind) + "'");
    if (text.find('\n') != std::string_view::npos) Fault("a trace line holds a line break: " + std::string(text));
    if (kind == "scene") ++scenesEntered[std::string(text)];
    // The missing '=' is tested first, so front() is never called on an empty text. "Cash=5"
    // passes; "Cash" and "=5" are faults.
    if (kind == "pref" && (text.find('=') == std::string_view::npos || text.front() == '='))
      Fault("a pref trace line without KEY=VALUE: " + std::string(text));
  }
  // Ten entries are enough to describe a bad frame without flooding the report. `frames` goes up
  // after the tick, so in the first frame a trace fault says "frame 0" and a position fault "frame
  // 1".
  void Fault(const std::string& what) {
    if (faults.size() < 10) faults.push_back("frame " + std::to_string(frames) + ": " + what);
  }

  void CheckFrame() {
    for (std::string_view key : {keys::Cash, keys::Gold, keys::Points, keys::Star}) {
      int value = PlayerPrefs::GetInt(key);
      if (value < 0) Fault(std::string(key) + " is " + std::to_string(value));
    }
    for (GameObject* root : engine.roots()) CheckPositions(root);
  }
  // Walks the whole tree under `object`, so one bad parent may be reported again through its
  // children.
  void CheckPositions(GameObject* object) {
    Vec3 p = object->transform().position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      Fault(object->name() + " is at a position that is not finite");
    for (std::size_t i = 0; i < object->childCount(); ++i) CheckPositions(object->GetChild(i));
  }

  // One frame's worth of a restless player.
  void RandomInput() {
    static const char* const keyNames[] = {"left", "right", "up", "down", "return", "escape", "space", "w", "a", "s", "d"};
    InputState& input = InputState::Main();
    std::uniform_int_distribution<int> percent(0, 99);
    // Releasing one given key has a chance of 0.1 * 0.5 / 11 a frame, about once in 220 frames or
    // 3.7 s, so presses tend to overlap and last.
    if (percent(random) < 10) {
      const char* key = keyNames[std::uniform_int_distribution<std::size_t>(0, std::size(keyNames) - 1)(random)];
      if (percent(random) < 50) input.PressKey(key); else input.ReleaseKey(key);
    }
    if (percent(random) < 5) {
      const char* axis = percent(random) < 50 ? "Horizontal" : "Vertical";
      if (percent(random) < 80) input.SetAxisOverride(axis, std::uniform_real_distribution<float>(-1, 1)(random));
      else input.ClearAxisOverride(axis);
    }
    if (percent(random) < 4) {
      std::vector<Button*> buttons = engine.FindObjectsOfType<Button>();
      std::erase_if(buttons, [](Button* b) { return !b->interactable(); });
      // With no button left, size() - 1 would wrap round to a huge index.
      if (!buttons.empty()) {
        // The exit button would end the run; the player here never leaves.
        Button* pick = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(random)];
        if (pick->gameObject()->name().find("Quit") == std::string::npos &&
            pick->gameObject()->name().find("Exit") == std::string::npos) {
          pick->Click();
          ++clicks;
        }
      }
    }
    // One frame in 6000 on average, a load about every 100 s of play.
    if (std::uniform_int_distribution<int>(0, 5999)(random) == 0) {
      static const char* const scenes[] = {"Splash", "Selection", "Game Play", "Main Menu"};
      engine.LoadScene(scenes[std::uniform_int_distribution<std::size_t>(0, std::size(scenes) - 1)(random)]);
      ++loads;
    }
  }

  testing::TempDir dir;
  ads::SimulatedAdNetwork network;
  Engine engine;
  PhysicsWorld physics;
  // The same seed draws the same sequence of numbers.
  std::mt19937 random{static_cast<unsigned>(EnvNumber("KERBLINE_SOAK_SEED", 16))};
  long long frames = 0, traceLines = 0, clicks = 0, loads = 0;
  std::vector<std::string> faults;
  std::map<std::string, int> scenesEntered;
};

TEST_F(Soak, RandomPlayKeepsEveryInvariantEveryFrame) {
  const double gameHours = EnvNumber("KERBLINE_SOAK_GAME_HOURS", 1);
  // Without an explicit length the soak is CI's: as much of that hour as fits here.
  const double wallSeconds = std::getenv("KERBLINE_SOAK_GAME_HOURS") ? 1e9 : EnvNumber("KERBLINE_SOAK_SECONDS", 30);
  // One game hour is 3600 s at 60 frames a second, about 216000 frames.
  const long long frameLimit = static_cast<long long>(gameHours * 3600 / kFrame);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);

  PlayerPrefs::SetInt(keys::Cash, 50000);  // so the garage has something to do
  // The scene is loaded before the loop, so the first random input already has one to act on.
  engine.LoadSceneImmediately(content::kFirstScene);
  double gameSeconds = 0;
  while (frames < frameLimit && faults.empty()) {
    // The clock is read once in 600 frames, so a run can pass its deadline by up to that many.
    if (frames % 600 == 0 && std::chrono::steady_clock::now() > deadline) break;
    RandomInput();
    engine.Tick(kFrame);
    if (engine.quitRequested()) {  // a quit is a new start
      engine.CancelQuit();
      engine.LoadScene("Selection");
    }
    // Sums the engine's own delta, which the summary prints beside the time counted in fixed
    // frames.
    gameSeconds += engine.deltaTime();
    ++frames;
    CheckFrame();
  }
  std::printf("soak: %lld frames (%.2f game hours at 60 fps, %.2f h of scaled game time), %lld clicks, %lld scene loads, %lld trace lines\n",
              frames, frames * kFrame / 3600, gameSeconds / 3600, clicks, loads, traceLines);
  for (const auto& [scene, count] : scenesEntered) std::printf("soak: entered %s %d times\n", scene.c_str(), count);
  // ADD_FAILURE doesn't stop the test, so all the noted faults are reported.
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  // 3600 frames are one minute, so a run cut short by a fault before then fails here too.
  EXPECT_GT(frames, 3600) << "less than a minute of game in the time given";
}

}  // namespace
}  // namespace kl
