#pragma once
// What RunGame (app/Game.cpp) sets up, for benchmarks that run the program's own frame:
// the simulated ad network started as on a device, the scenes registered, the session
// with its script runner and, headless, the same input hook the headless loop installs
// (input, the ad network's clock, presses to the advert or the interface, the script).
// Sound is the silent device the sources make for themselves, as in a headless run.
// One difference, on purpose: the store is in memory, so the figures are the game's,
// not the disk's (bench_program runs the real binary, disk and all).
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AdOverlay.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/Script.h"
#include "app/Session.h"
#include "content/scenes/Scenes.h"
#include "game/ads/ids/GlobalIds.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/VirtualDisplay.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"  // EventSystem holds handles to these
#include "platform/ui/Selectable.h"

namespace kl::app {

enum class RigMode { Headless, Window };

// The script's commands, or none (with a log line) when it does not parse.
inline std::vector<Command> RigScript(const std::string& text) {
  ScriptParse parse = ParseScript(text);
  if (!parse.error.empty()) {
    LogError("bench script: " + parse.error);
    return {};
  }
  return std::move(parse.commands);
}

struct AppRig {
  static ads::SimulatedAdNetwork::Settings AdSettings(RigMode mode) {
    ads::SimulatedAdNetwork::Settings settings;
    settings.autoCloseOverlay = mode == RigMode::Headless;
    return settings;
  }
  // Before any member is made: the store and analytics in memory, the seed of a run
  // without --seed.
  struct Before {
    Before() {
      SetTraceEnabled(false);
      Random::Seed(0);
      PlayerPrefs::Close();
      Analytics::Close();
    }
  };

  Before before;
  Options options;
  ads::SimulatedAdNetwork network;
  Engine engine;
  PhysicsWorld physics;
  ui::EventSystem events{engine};
  AdOverlay ads{network};
  GameHost host{engine, events, ads};
  ScriptRunner runner;
  Session session;

  // Window mode leaves the input hook to WindowedGame, as RunWindowed does.
  explicit AppRig(RigMode mode = RigMode::Window, std::vector<Command> script = {})
      : network(AdSettings(mode)),
        runner(script, engine, host),
        session{options, engine, network, events, ads, host, runner, nullptr, !script.empty()} {
    options.headless = mode == RigMode::Headless;
    ads::AdServices::Install(&network.AdMob(), &network.SecondNetwork());
    network.AdMob().Initialize(GlobalIds::admobAndroidAppId, {});
    physics.Install(engine);
    content::RegisterScenes(engine, {});
    if (mode == RigMode::Headless) engine.SetInputHook([this] { session.BeginFrame(); });
  }
  ~AppRig() {
    engine.SetInputHook({});
    ads::AdServices::Clear();
  }
  AppRig(const AppRig&) = delete;
  AppRig& operator=(const AppRig&) = delete;

  // One headless frame, as RunHeadless steps it.
  void Frame() { engine.Tick(1.0 / 60.0); }
};

// $DISPLAY or a private Xvfb, drawing with Mesa's software GL and silent audio.
inline std::unique_ptr<VirtualDisplay> SoftwareDisplay() {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return VirtualDisplay::Ensure(1280, 720);
}

}  // namespace kl::app
