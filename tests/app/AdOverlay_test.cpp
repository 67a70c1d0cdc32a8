// The game under a full-screen advert: it stands still (no engine frame, sound paused,
// presses to the advert) and carries on when the advert closes; and the same in the
// real program, headless, with scripts meeting the advert as a player would.
#include "app/AdOverlay.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "content/gameplay/GamePlayScene.h"
#include "content/scenes/Scenes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/RigButton.h"
#include "platform/vehicle/RigSteeringWheel.h"
#include "app/Script.h"
#include "app/Session.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"

namespace kl::app {
namespace {

namespace fs = std::filesystem;

// The loop's frame as both loops run it: the advert's hold, else an engine frame.
struct Rig {
  Rig() : network(Settings()), overlay(network), host(engine, events, overlay), runner({}, engine, host) {
    engine.RegisterScene({"Empty", [] {}});
    engine.LoadSceneImmediately("Empty");
    network.SecondNetwork().Initialize("1234567", false);
  }
  static ads::SimulatedAdNetwork::Settings Settings() {
    ads::SimulatedAdNetwork::Settings s;
    s.autoCloseOverlay = false;  // as in the window: the player closes it
    return s;
  }
  bool Frame() {
    if (overlay.HoldsGame(session, 1.0 / 60)) return false;
    engine.Tick(1.0 / 60);
    return true;
  }

  Options options;
  Engine engine;
  ads::SimulatedAdNetwork network;
  ui::EventSystem events{engine};
  AdOverlay overlay;
  GameHost host{engine, events, overlay};
  ScriptRunner runner;
  Session session{options, engine, network, events, overlay, host, runner, nullptr, false};
};

TEST(AdOverlayHold, UnderAnAdvertNoFrameRunsSoundPausesAndTheGameCarriesOnAfterIt) {
  MainThreadQueue::Main().Drain();
  Rig rig;
  for (int i = 0; i < 120; ++i) rig.Frame();  // the placements have loaded
  rig.network.SecondNetwork().Show();
  const unsigned long long frames = rig.engine.frameCount();
  const double time = rig.engine.time();
  EXPECT_FALSE(rig.Frame()) << "the advert holds the frame it opens in";
  for (int i = 0; i < 600; ++i) EXPECT_FALSE(rig.Frame());
  EXPECT_EQ(rig.engine.frameCount(), frames);
  EXPECT_EQ(rig.engine.time(), time);
  EXPECT_TRUE(SoundSource::Device().allPaused());

  // A scripted click on a button finds the advert instead; its close button ends it.
  float x = 0, y = 0;
  EXPECT_NE(rig.host.Locate("Anything", x, y), "");
  EXPECT_TRUE(rig.overlay.Showing());
  const OverlayRect close = rig.overlay.CloseButton();
  rig.host.Finger(FingerStep::Down, close.x + 2, close.y + 2);
  EXPECT_FALSE(rig.Frame());
  rig.host.Finger(FingerStep::Up, close.x + 2, close.y + 2);
  bool ran = false;
  for (int i = 0; i < 3 && !ran; ++i) ran = rig.Frame();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(SoundSource::Device().allPaused());
  EXPECT_EQ(rig.engine.frameCount(), frames + 1);
  EXPECT_NEAR(rig.engine.time(), time + 1.0 / 60, 1e-9);
}

// Every banner slot the game uses, on common landscape screens, leaves the level's
// controls free: the pause button, the pedals, the turn buttons and the wheel.
TEST(AdOverlayBanners, NoBannerSlotCoversAControlOfTheLevel) {
  PlayerPrefs::Close();
  Engine engine;
  PhysicsWorld physics;
  physics.Install(engine);
  content::RegisterScenes(engine, {});
  engine.LoadSceneImmediately(content::kGamePlayScene);
  std::vector<GameObject*> controls;
  for (RigButton* b : engine.FindObjectsOfType<RigButton>(true)) controls.push_back(b->gameObject());
  for (RigSteeringWheel* w : engine.FindObjectsOfType<RigSteeringWheel>(true)) controls.push_back(w->gameObject());
  for (Button* b : engine.FindObjectsOfType<Button>(true))
    if (b->gameObject()->parent() && b->gameObject()->parent()->name() == "HUD") controls.push_back(b->gameObject());
  ASSERT_GE(controls.size(), 6u);

  ads::SimulatedAdNetwork network;
  AdOverlay overlay(network);
  using ads::AdPosition;
  using ads::AdSize;
  const ads::SimulatedAdNetwork::Banner slots[] = {
      {"admob", "one", AdPosition::TopLeft, AdSize::Banner()},
      {"admob", "two", AdPosition::TopRight, AdSize::Banner()},
      {"admob", "smart", AdPosition::Top, AdSize::SmartBanner()},
      {"second-network", "bannerPlacement", AdPosition::Bottom, AdSize::Banner()}};
  const struct {
    float w, h;
  } screens[] = {{1280, 720}, {1920, 1080}, {960, 720}, {1024, 768}, {2340, 1080}, {2400, 1080}};
  for (const auto& screen : screens) {
    overlay.SetScreenSize(screen.w, screen.h);
    for (const auto& slot : slots) {
      const OverlayRect b = overlay.BannerRect(slot);
      for (GameObject* control : controls) {
        const Rect c = RectTransform::ScreenRectOf(control, screen.w, screen.h);
        const bool overlaps = b.x < c.xMax() && c.x < b.x + b.width && b.y < c.yMax() && c.y < b.y + b.height;
        EXPECT_FALSE(overlaps) << control->name() << " " << c.x << "," << c.y << " " << c.width << "x" << c.height << " under the " << slot.id << " banner " << b.x << "," << b.y << " " << b.width << "x" << b.height << " on " << screen.w << "x"
                               << screen.h;
      }
    }
  }
  PlayerPrefs::Close();
}

struct Outcome {
  int exitCode = -1;
  std::string out;
};

class AdOverlayHeadless : public ::testing::Test {
 protected:
  AdOverlayHeadless() {
    char tmpl[] = "/tmp/kerbline-ads-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  ~AdOverlayHeadless() override { fs::remove_all(dir_); }

  Outcome Play(const std::string& script, const std::string& flags) {
    fs::path file = dir_ / "script.txt";
    std::ofstream(file) << script;
    std::string cmd = std::string(KERBLINE_BINARY) + " --headless --trace --data-dir " + (dir_ / "data").string() +
                      " --script " + file.string() + " " + flags + " 2>/dev/null";
    Outcome run;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.out.append(buf, n);
    int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
  static bool Has(const std::string& out, const std::string& line) {
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
      if (l == line) return true;
    return false;
  }

  fs::path dir_;
};

int LevelOneTimeLimit() {
  std::ifstream in(std::string(KERBLINE_SOURCE_DIR) + "/content/levels/level01.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  auto at = text.find("\"timeLimit\"");
  return std::stoi(text.substr(text.find(':', at) + 1));
}

std::string Clock(int seconds) { return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60); }

TEST_F(AdOverlayHeadless, TheFirstPausesAdvertOpensAndTakesTheScriptsPresses) {
  const int limit = LevelOneTimeLimit();
  Outcome r = Play(
      "pref-int Level 1\n"
      "load Game Play\n"
      "wait 5\n"  // the start card's 3 s, then 2 s of play
      "click Pause Button\n"
      "frames 2\n"
      "click Resume\n"  // lands on the advert
      "frames 60\n"
      "expect-active Canvas/Pause Panel\n"
      "frames 300\n"  // the advert has closed on its own
      "click Resume\n"
      "frames 50\n"  // with the presses' own frames, a little under 3 s of play in all
      "expect-inactive Canvas/Pause Panel\n"
      "expect-text Canvas/HUD/Time " + Clock(limit - 3) + "\n",
      "--scene Selection --ads fill");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "ad: second-network open video")) << r.out;
  EXPECT_FALSE(Has(r.out, "ad: second-network show video failed not initialised")) << r.out;
  EXPECT_TRUE(Has(r.out, "log: script: an advert covers the screen; it took the press on 'Resume'")) << r.out;
}

// Level selection asks for an interstitial as the level loads: the countdown waits
// for it to close. 580 frames with a 5 s advert and the 3 s start card leave 100
// frames of play.
TEST_F(AdOverlayHeadless, TheCountdownDoesNotMoveUnderTheLevelStartAdvert) {
  const int limit = LevelOneTimeLimit();
  const std::string road =
      "pref-int ShowSettingDialogue 1\n"
      "wait 2\n"
      "click Play\n"
      "frames 2\n"
      "click Select\n"
      "frames 2\n"
      "click Level 1\n"
      "frames 580\n"
      "expect-text Canvas/HUD/Time ";
  Outcome r = Play(road + Clock(limit - 2) + "\n", "--scene Selection --ads fill");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "ad: second-network close video finished")) << r.out;
  // With nothing to show, the level runs from the end of its start card.
  Outcome none = Play(road + Clock(limit - 7) + "\n", "--scene Selection --ads empty");
  EXPECT_EQ(none.exitCode, 0) << none.out;
}

// With the first load failed, the AdMob test scene's interstitial falls back to the
// second network, and only when pressed; a late banner still takes its slot.
TEST_F(AdOverlayHeadless, FailFirstShowsTheFallBackOnlyWhenAskedAndLateBannersArrive) {
  Outcome r = Play(
      "wait 3\n"
      "click Open Admob\n"
      "frames 2\n"
      "click Show Banner One\n"
      "click Show Interstitial\n"
      "frames 400\n"
      "wait 8\n",
      "--scene \"Testing Menu\" --ads fail-first:1,late-banners");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const size_t failed = r.out.find("log: HandleFailedToReceiveAd event received with message: Network error");
  const size_t asked = r.out.find("ad: second-network show video");
  ASSERT_NE(failed, std::string::npos) << r.out;
  ASSERT_NE(asked, std::string::npos) << r.out;
  EXPECT_TRUE(Has(r.out, "ad: second-network open video")) << r.out;
  EXPECT_TRUE(Has(r.out, "ad: admob banner visible top-left")) << r.out;
  EXPECT_EQ(r.out.find("ad: second-network show video", asked + 1), std::string::npos) << "one fall-back\n" << r.out;
}

// The garage's video offer, pressed by a script: a finished advert pays its 100 once
// and the balances on screen follow, the main menu's too; an advert left early with "Skip" pays nothing.
TEST_F(AdOverlayHeadless, AFreeCashVideoWatchedToTheEndPaysOnceAndSkippingPaysNothing) {
  const std::string open =
      "pref-string Controls Buttons\n"
      "pref-int Cash 100\n"
      "pref-int ShowSettingDialogue 1\n"
      "wait 2\n"
      "click Play\n"
      "frames 2\n"
      "expect-text \"Canvas/Vehicle Selection/Cash\" 100\n"
      "click Watch Video\n"
      "frames 2\n"
      "expect-inactive \"Canvas/Vehicle Selection/Free Cash/Free Cash Video/Watch Video\"\n";
  Outcome watched = Play(open +
                             "frames 400\n"  // the advert ends on its own, watched
                             "expect-pref Cash 200\n"
                             "expect-text \"Canvas/Vehicle Selection/Cash\" 200\n"
                             "wait 10\n"
                             "expect-pref Cash 200\n"
                             "click Canvas/Vehicle Selection/Back\n"
                             "frames 20\n"
                             "expect-text \"Canvas/Main Menu/Cash\" 200\n",
                         "--scene Selection --ads fill");
  EXPECT_EQ(watched.exitCode, 0) << watched.out;
  EXPECT_TRUE(Has(watched.out, "ad: second-network open rewardedVideo")) << watched.out;
  EXPECT_TRUE(Has(watched.out, "log: Video Finished")) << watched.out;

  Outcome skipped = Play(open +
                             "touch 640 650\n"  // the advert's Skip button
                             "frames 60\n"
                             "expect-pref Cash 100\n"
                             "expect-text \"Canvas/Vehicle Selection/Cash\" 100\n",
                         "--scene Selection --ads fill");
  EXPECT_EQ(skipped.exitCode, 0) << skipped.out;
  EXPECT_TRUE(Has(skipped.out, "log: Video Skipped")) << skipped.out;
}

}  // namespace
}  // namespace kl::app
