#include "app/Game.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/AdOverlay.h"
#include "app/GameHost.h"
#include "app/Script.h"
#include "app/Session.h"
#include "app/WindowedGame.h"
#include "content/Scenes.h"
#include "game/ads/AdManagers.h"
#include "game/progress/catalogue/SaveLoadVehiclesData.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/input/InputState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"  // EventSystem holds handles to these
#include "platform/ui/Selectable.h"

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

// Fixed frames, as fast as it goes, so a run is the same every time.
int RunHeadless(Session& s) {
  // The same input order as the window: keys reach the interface, then the script.
  s.engine.SetInputHook([&s] {
    InputState& input = InputState::Main();
    input.BeginFrame(s.engine.unscaledDeltaTime());
    if (!s.ads.Process(input)) s.events.Process(input);
    if (s.scripted) s.runner.BeginFrame();
  });
  long long frame = 0;
  while (!s.engine.quitRequested()) {
    if (s.options.frames >= 0 && frame >= s.options.frames) break;
    // Ads: the game stands still under a full-screen advert (AdOverlay::HoldsGame).
    if (!s.ads.HoldsGame(s, kHeadlessFrame)) s.engine.Tick(kHeadlessFrame);
    ++frame;
    if (s.scripted && s.runner.finished()) break;
  }
  return s.runner.exitCode();
}

int RunWindowed(Session& s) {
  WindowedGame game(s);
  if (!game.Open()) return 1;
  return game.Run();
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
  SaveLoadVehiclesData::SetFolder(folder->Root());
  Analytics::Open(folder->Root());

  ads::SimulatedAdNetwork::Settings adSettings;
  adSettings.Apply(*adMode);
  adSettings.autoCloseOverlay = options.headless;
  ads::SimulatedAdNetwork network(adSettings);
  ads::AdServices::Install(&network.AdMob(), &network.SecondNetwork());

  // Sources made by the scenes play on it, so it outlives the engine. Headless runs
  // keep the silent device the sources make for themselves.
  std::optional<AudioDevice> audio;
  if (!options.headless) {
    audio.emplace();
    SoundSource::InstallDevice(&*audio);
  }

  int code = 0;
  {
    Engine engine;
    PhysicsWorld physics;
    physics.Install(engine);
    content::RegisterScenes(engine, folder->Root());
    // Ads: the managers start with the program and initialise the SDKs on its first frame.
    AdManagers::CreateAtLaunch();

    std::string first = options.scene.empty() ? std::string(content::kFirstScene) : options.scene;
    if (!engine.HasScene(first)) {
      std::fprintf(stderr, "kerbline: no scene named '%s'\n", first.c_str());
      code = 2;
    } else {
      // Headless, touches land on a 1280x720 screen, the size the interface is laid out for.
      ui::EventSystem events(engine);
      AdOverlay adOverlay(network);
      GameHost host(engine, events, adOverlay);
      ScriptRunner runner(std::move(commands), engine, host);
      Session session{options, engine, network, events, adOverlay, host, runner,
                      audio ? &*audio : nullptr, !options.script.empty()};
      engine.LoadSceneImmediately(first);
      code = options.headless ? RunHeadless(session) : RunWindowed(session);
    }
  }
  SoundSource::InstallDevice(nullptr);
  ads::AdServices::Clear();
  Analytics::Close();
  PlayerPrefs::Close();
  return code;
}

}  // namespace kl::app
