#include "app/Game.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/AdOverlay.h"
#include "app/GameHost.h"
#include "app/Script.h"
#include "app/Session.h"
#include "app/WindowedGame.h"
#include "content/BotCourse.h"
#include "content/scenes/Scenes.h"
#include "game/frontend/settings/ControlSettings.h"
#include "game/frontend/settings/DisplaySoundPage.h"
#include "game/frontend/settings/QualitySwitch.h"
#include "game/frontend/settings/SoundSetting.h"
#include "game/ads/ids/GlobalIds.h"
#include "game/ads/ids/Settings.h"
#include "game/progress/StoredPrefsCheck.h"
#include "game/ads/AdManagers.h"
#include "game/progress/catalogue/SaveLoadVehiclesData.h"
#include "game/promo/SavePromo.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunServices.h"
#include "platform/engine/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"  // EventSystem holds handles to these
#include "platform/ui/Selectable.h"

namespace kl::app {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

// Fixed frames, as fast as it goes, so a run is the same every time.
int RunHeadless(Session& s, const std::string& first) {
  s.engine.SetInputHook([&s] { s.BeginFrame(); });
  s.engine.LoadSceneImmediately(first);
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

int RunWindowed(Session& s, const std::string& first) {
  WindowedGame game(s);
  // The settings panel's quality switch tells the window; its level so far holds from
  // the first frame.
  game.SetQuality(QualitySwitch::qualityLevel());
  QualitySwitch::SetApplier([&game](QualityLevel level) { game.SetQuality(level); });
  // The first scene is built once the window has its GPU side (the scenery's meshes and
  // looks go up through it as the scene is built), as any scene reached by playing is.
  int code = 1;
  if (game.Open()) {
    s.engine.LoadSceneImmediately(first);
    code = game.Run();
  }
  QualitySwitch::SetApplier({});
  return code;
}

}  // namespace

int RunGame(const Options& options) {
  // Everything process-wide starts fresh and is put back when the run ends, so a second
  // run in the same process (the tests) starts as the first did.
  RunServices services;
  SetTraceEnabled(options.trace);
  Random::Seed(options.seed);

  // Everything that can be wrong with the input is found before anything runs.
  std::vector<Command> commands;
  if (!options.script.empty()) {
    std::string why;
    auto text = ReadScriptFile(options.script, why);
    if (!text) {
      std::fprintf(stderr, "kerbline: cannot read script '%s': %s\n", options.script.c_str(), why.c_str());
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
  StoredPrefsCheck::Run();
  ControlSettings::Apply();  // the stored key bindings hold from the first frame
  DisplaySoundPage::ApplyTextSize();
  SaveLoadVehiclesData::SetFolder(folder->Root());
  SavePromo::SetFolder(folder->Root());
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
    // The stored sound switch holds from the first frame, whichever scene comes first;
    // from then on the settings panel mutes this device itself.
    SoundSetting::Apply(SoundSetting::IsOn());
    SoundSetting::ApplyVolumes();
  }

  int code = 0;
  {
    Engine engine;
    PhysicsWorld physics;
    physics.Install(engine);
    content::RegisterScenes(engine, folder->Root());
    // The promo catalogue's address: the settings resource's, or this run's --promo-url.
    if (const Settings* settings = Settings::Instance()) GlobalIds::crossPromoUrl = settings->crossPromoUrl;
    if (!options.promoUrl.empty()) GlobalIds::crossPromoUrl = options.promoUrl;
    // The frequency cap the networks' consoles are set to, from the same resource.
    if (const Settings* settings = Settings::Instance()) {
      network.SetInterstitialInterval(settings->interstitialMinIntervalSeconds);
    }
    // Ads: the managers start with the program and initialise the SDKs on its first frame.
    AdManagers::CreateAtLaunch();
    if (options.bot) {
      // It stays through scene loads and takes over each level as it opens.
      GameObject* bot = GameObject::Create("Driving Bot");
      DontDestroyOnLoad(bot);
      bot->AddComponent<DrivingBot>()->courses = content::BotCourse;
    }

    std::string first = options.scene.empty() ? std::string(content::kFirstScene) : options.scene;
    const std::string unknownScene =
        FindUnknownScene(commands, [&engine](const std::string& name) { return engine.HasScene(name); });
    if (!engine.HasScene(first)) {
      std::fprintf(stderr, "kerbline: no scene named '%s'\n", first.c_str());
      code = 2;
    } else if (!unknownScene.empty()) {
      std::printf("%s\n", unknownScene.c_str());
      code = 2;
    } else {
      // Headless, touches land on a 1280x720 screen, the size the interface is laid out for.
      ui::EventSystem events(engine);
      AdOverlay adOverlay(network);
      GameHost host(engine, events, adOverlay);
      ScriptRunner runner(std::move(commands), engine, host);
      Session session{options, engine, network, events, adOverlay, host, runner,
                      audio ? &*audio : nullptr, !options.script.empty()};
      code = options.headless ? RunHeadless(session, first) : RunWindowed(session, first);
    }
  }
  SoundSource::InstallDevice(nullptr);
  ads::AdServices::Clear();
  Analytics::Close();
  // Each lost value is logged; a headless run (a test, a script) must not pass with them.
  if (!PlayerPrefs::Close() && options.headless && code == 0) code = 1;
  return code;
}

}  // namespace kl::app
