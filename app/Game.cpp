#include "app/Game.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/GameHost.h"
#include "app/Script.h"
#include "content/Scenes.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/input/InputState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/storage/DataFolder.h"

namespace kl::app {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int RunGame(const Options& options) {
  SetTraceEnabled(options.trace);
  Random::Seed(options.seed);

  // Everything that can be wrong with the input is found before anything runs.
  std::vector<Command> commands;
  if (!options.script.empty()) {
    auto text = ReadText(options.script);
    if (!text) {
      std::fprintf(stderr, "kerbline: cannot read script '%s'\n", options.script.c_str());
      return 2;
    }
    ScriptParse parse = ParseScript(*text);
    if (!parse.error.empty()) {
      std::printf("%s\n", parse.error.c_str());
      return 2;
    }
    commands = std::move(parse.commands);
  }
  std::string adError;
  auto adMode = ads::ParseAdMode(options.ads, &adError);
  if (!adMode) {
    std::fprintf(stderr, "kerbline: %s\n", adError.c_str());
    return 2;
  }

  std::string folderError;
  auto folder = DataFolder::Open(options.dataDir, folderError);
  if (!folder) {
    std::fprintf(stderr, "kerbline: %s\n", folderError.c_str());
    return 1;
  }
  PlayerPrefs::Open(*folder->PathOf(PlayerPrefs::kFileName));
  Analytics::Open(folder->Root());

  ads::SimulatedAdNetwork::Settings adSettings;
  adSettings.mode = *adMode;
  adSettings.autoCloseOverlay = options.headless;
  ads::SimulatedAdNetwork network(adSettings);
  ads::AdServices::Install(&network.AdMob(), &network.SecondNetwork());

  Engine engine;
  PhysicsWorld physics;
  physics.Install(engine);
  content::RegisterScenes(engine, folder->Root());

  std::string first = options.scene.empty() ? std::string(content::kFirstScene) : options.scene;
  if (!engine.HasScene(first)) {
    std::fprintf(stderr, "kerbline: no scene named '%s'\n", first.c_str());
    return 2;
  }

  GameHost host(engine);
  ScriptRunner runner(std::move(commands), engine, host);
  bool scripted = !options.script.empty();
  engine.SetInputHook([&] {
    InputState::Main().BeginFrame(engine.unscaledDeltaTime());
    network.Advance(engine.unscaledDeltaTime());
    if (scripted) runner.BeginFrame();
  });

  engine.LoadSceneImmediately(first);
  long long frame = 0;
  while (!engine.quitRequested()) {
    if (options.frames >= 0 && frame >= options.frames) break;
    engine.Tick(kHeadlessFrame);
    ++frame;
    if (scripted && runner.finished()) break;
  }
  ads::AdServices::Clear();
  Analytics::Close();
  PlayerPrefs::Close();
  return runner.exitCode();
}

}  // namespace kl::app
