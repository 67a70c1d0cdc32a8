// What holds for the simulated network as a whole: callbacks reach the game only
// through the main-thread queue, outcomes come only when the clock moves, shutting it down with work
// pending is safe, and the same script always gives the same trace.
#include "platform/ads/SimulatedAdNetwork.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdServices.h"
#include "tests/platform/ads/AdTestFixture.h"

namespace kl::ads::test {
namespace {

using NetworkTest = AdFixture;

TEST_F(NetworkTest, CallbacksRunOnTheMainThreadOnlyWhenTheQueueIsDrained) {
  SimulatedAdNetwork network;
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> callbackThreads;
  network.AdMob().Initialize("app", [&] { callbackThreads.push_back(std::this_thread::get_id()); });
  auto ad = network.AdMob().CreateInterstitialAd("unit/1");
  ad->OnAdLoaded.Subscribe([&] { callbackThreads.push_back(std::this_thread::get_id()); });
  ad->LoadAd(AdRequest());
  network.SecondNetwork().Initialize("1234567", false);
  // Requests are traced when made; nothing comes out before the clock moves.
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{"admob init app", "admob interstitial load unit/1",
                                                   "second-network init 1234567 live"}));
  network.Advance(1.5);
  network.SecondNetwork().Show(
      "video", {[&](ShowResult) { callbackThreads.push_back(std::this_thread::get_id()); }});
  network.Advance(10);

  EXPECT_TRUE(callbackThreads.empty());
  EXPECT_EQ(MainThreadQueue::Main().Pending(), 3u);
  MainThreadQueue::Main().Drain();
  EXPECT_EQ(callbackThreads, (std::vector<std::thread::id>(3, mainThread)));
  for (auto id : Threads()) EXPECT_EQ(id, mainThread);
}

TEST_F(NetworkTest, AFrameWithNothingDueChangesNothing) {
  SimulatedAdNetwork network;
  auto ad = network.AdMob().CreateInterstitialAd("unit/1");
  network.AdMob().Initialize("app", {});
  ad->LoadAd(AdRequest());
  network.Advance(0.5);  // the SDK is up at 0.5 s
  TakeLines();
  MainThreadQueue::Main().Drain();
  // The load is due at 1 s: frames before it post and trace nothing.
  network.Advance(0.25);
  EXPECT_TRUE(TakeLines().empty());
  EXPECT_EQ(MainThreadQueue::Main().Pending(), 0u);
  network.Advance(0.25);
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{"admob interstitial loaded"}));
}

TEST_F(NetworkTest, ShuttingDownWithWorkPendingDropsItQuietly) {
  std::shared_ptr<InterstitialAd> posted;
  std::shared_ptr<RewardedAd> loading;
  std::shared_ptr<BannerView> banner;
  int events = 0;
  {
    SimulatedAdNetwork network;
    network.AdMob().Initialize("app", [&] { ++events; });
    posted = network.AdMob().CreateInterstitialAd("unit/1");
    posted->OnAdLoaded.Subscribe([&] { ++events; });
    posted->LoadAd(AdRequest());
    network.Advance(1.0);  // loaded and init done are posted, not yet drained
    loading = network.AdMob().CreateRewardedAd("unit/2");
    loading->OnAdFailedToLoad.Subscribe([&](const AdError&) { ++events; });
    loading->LoadAd(AdRequest());
    banner = network.AdMob().CreateBannerView("unit/b", AdSize::Banner(), AdPosition::Top);
    network.SecondNetwork().Show("video", {[&](ShowResult) { ++events; }});
    EXPECT_EQ(MainThreadQueue::Main().Pending(), 2u);
  }
  MainThreadQueue::Main().Drain();
  EXPECT_EQ(events, 0);

  // Adverts the game still holds do nothing once their network is gone.
  loading->LoadAd(AdRequest());
  loading->Show();
  EXPECT_FALSE(posted->IsLoaded());
  banner->LoadAd(AdRequest());
  banner->Show();
  posted->Destroy();
  posted.reset();
  banner.reset();
  MainThreadQueue::Main().Drain();
  EXPECT_EQ(events, 0);
}

// A session that touches every path of both networks, as a game frame loop would.
std::vector<std::string> PlayScript() {
  std::vector<std::string> trace;
  SetTraceSink([&](std::string_view kind, std::string_view text) {
    if (kind == "ad") trace.emplace_back(text);
  });
  {
    SimulatedAdNetwork network;
    auto& admob = network.AdMob();
    auto& second = network.SecondNetwork();
    std::shared_ptr<InterstitialAd> interstitial;
    std::function<void()> request = [&] {
      interstitial = admob.CreateInterstitialAd("unit/i");
      interstitial->OnAdClosed.Subscribe([&] { request(); });
      interstitial->LoadAd(AdRequest());
    };
    auto rewarded = admob.CreateRewardedAd("unit/r");
    auto banner = admob.CreateBannerView("unit/b", AdSize::Banner(), AdPosition::TopLeft);
    bool polling = false;
    admob.Initialize("app", [&] { request(); });
    second.Initialize("1234567", false);
    rewarded->LoadAd(AdRequest());
    banner->LoadAd(AdRequest());
    for (int frame = 0; frame < 1200; ++frame) {
      network.Advance(1.0 / 60.0);
      MainThreadQueue::Main().Drain();
      if (frame == 30) {
        second.SetBannerPosition(AdPosition::Bottom);
        polling = true;
      }
      if (polling && frame % 30 == 0 && second.IsReady("bannerPlacement")) {
        second.ShowBanner("bannerPlacement");
        polling = false;
      }
      if (frame == 100) interstitial->Show();
      if (frame == 500) rewarded->Show();
      if (frame == 520) network.SkipOverlay();
      if (frame == 600) second.Show("rewardedVideo", {[](ShowResult) {}});
      if (frame == 700) network.SetMode(AdMode::Empty);
      if (frame == 701) rewarded->LoadAd(AdRequest());
      if (frame == 900) second.Show();
      if (frame == 1000) banner->Hide();
    }
  }
  SetTraceSink({});
  return trace;
}

TEST_F(NetworkTest, SameScriptGivesTheSameTraceEveryRun) {
  const auto first = PlayScript();
  EXPECT_GT(first.size(), 30u);
  for (int run = 0; run < 5; ++run) EXPECT_EQ(PlayScript(), first) << "run " << run;
}

TEST_F(NetworkTest, ServicesHandOutTheInstalledSdksUntilTheNetworkGoes) {
  EXPECT_EQ(AdServices::AdMob(), nullptr);
  {
    SimulatedAdNetwork network;
    AdServices::Install(&network.AdMob(), &network.SecondNetwork());
    EXPECT_EQ(AdServices::AdMob(), &network.AdMob());
    EXPECT_EQ(AdServices::SecondNetwork(), &network.SecondNetwork());
    SimulatedAdNetwork other;  // going away must not clear someone else's
  }
  EXPECT_EQ(AdServices::AdMob(), nullptr);
  EXPECT_EQ(AdServices::SecondNetwork(), nullptr);
}

TEST_F(NetworkTest, ClockIgnoresStepsThatAreNotForward) {
  std::vector<std::string> log;
  SetLogSink([&](LogLevel, std::string_view text) { log.emplace_back(text); });
  SimulatedAdNetwork network;
  network.Advance(0.5);
  network.Advance(-1.0);
  network.Advance(std::numeric_limits<double>::quiet_NaN());
  SetLogSink({});
  EXPECT_EQ(network.Now(), 0.5);
  EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace kl::ads::test
