// The AdMob side of the simulated network, driven frame by frame as the engine does.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/SimulatedAdNetwork.h"
#include "tests/platform/ads/AdTestFixture.h"

namespace kl::ads::test {
namespace {

using Overlay = SimulatedAdNetwork::Overlay;
using Banner = SimulatedAdNetwork::Banner;

// Records every event of one full-screen advert as a word, in arrival order.
template <typename Ad>
std::shared_ptr<std::vector<std::string>> Record(Ad& ad) {
  // The handlers share ownership of the list, so a test can still read it after the advert itself
  // is dropped.
  auto events = std::make_shared<std::vector<std::string>>();
  ad.OnAdLoaded.Subscribe([events] { events->push_back("loaded"); });
  ad.OnAdFailedToLoad.Subscribe(
      [events](const AdError& e) { events->push_back("failed: " + e.message); });
  ad.OnAdOpening.Subscribe([events] { events->push_back("opening"); });
  ad.OnAdFailedToShow.Subscribe(
      [events](const AdError& e) { events->push_back("show failed: " + e.message); });
  ad.OnAdClosed.Subscribe([events] { events->push_back("closed"); });
  // Compiled only for RewardedAd and types derived from it, so Record also accepts adverts without
  // a reward event.
  if constexpr (std::is_base_of_v<RewardedAd, Ad>) {
    ad.OnUserEarnedReward.Subscribe([events](const Reward& r) {
      events->push_back("reward " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
    });
  }
  return events;
}

using Events = std::vector<std::string>;

// Holds the settings and the network a test builds from them. Settings are handed over when the
// network is constructed, so a test changes them before Start; a later mode change goes through
// SetMode on the network.
class AdMobTest : public AdFixture {
 protected:
  SimulatedAdNetwork::Settings settings;
  std::unique_ptr<SimulatedAdNetwork> network;

  // Replaces the network with a fresh one whose clock begins at zero, then starts the SDK without
  // waiting for it to come up. The returned reference belongs to that network, so it must not be
  // kept across another Start.
  AdMobSdk& Start() {
    network = std::make_unique<SimulatedAdNetwork>(settings);
    network->AdMob().Initialize("ca-app-pub-test~app", nullptr);
    return network->AdMob();
  }
};

TEST_F(AdMobTest, InitialiseReportsCompletionOnceTheSdkIsUp) {
  network = std::make_unique<SimulatedAdNetwork>(settings);
  int completions = 0;
  network->AdMob().Initialize("ca-app-pub-1~2", [&] { ++completions; });
  // The SDK comes up at 0.5 s, on the second quarter-second frame.
  Frame(*network, 0.25);
  EXPECT_EQ(completions, 0);
  Frame(*network, 0.25);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"admob init ca-app-pub-1~2", "admob init done"}));
}

// Each mode decides when a load resolves and how; nothing resolves a frame early.
TEST_F(AdMobTest, LoadOutcomeAndTimingFollowTheMode) {
  const struct {
    AdMode mode;
    double seconds;
    const char* outcome;
  } cases[] = {{AdMode::Fill, 1.0, "loaded"},
               {AdMode::Slow, 5.0, "loaded"},
               {AdMode::Empty, 1.0, "failed: No fill"},
               {AdMode::Fail, 1.0, "failed: Network error"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(AdModeName(c.mode)));
    settings.mode = c.mode;
    auto ad = Start().CreateInterstitialAd("unit/1");
    auto events = Record(*ad);
    ad->LoadAd(AdRequest());
    // Stops one frame short: the 1.0 s cases run three frames to 0.75 s and the 5.0 s case runs
    // nineteen to 4.75 s. Quarter seconds add up exactly in a double, so the next frame lands on
    // the due time.
    Run(*network, c.seconds - 0.25);
    EXPECT_TRUE(events->empty());
    EXPECT_FALSE(ad->IsLoaded());
    Frame(*network, 0.25);
    EXPECT_EQ(*events, Events{c.outcome});
    EXPECT_EQ(ad->IsLoaded(), std::string(c.outcome) == "loaded");
  }
}

// A refused request is settled by the state at the time of LoadAd: initialising the SDK
// afterwards, before the frame, does not rescue the early one.
TEST_F(AdMobTest, BadRequestsFailAtOnceInEveryMode) {
  network = std::make_unique<SimulatedAdNetwork>(settings);
  auto early = network->AdMob().CreateRewardedAd("unit/1");
  auto earlyEvents = Record(*early);
  early->LoadAd(AdRequest());  // before Initialize
  network->AdMob().Initialize("app", nullptr);
  auto unnamed = network->AdMob().CreateRewardedAd("");
  auto unnamedEvents = Record(*unnamed);
  unnamed->LoadAd(AdRequest());
  Frame(*network, 0);
  EXPECT_EQ(*earlyEvents, Events{"failed: Mobile Ads SDK not initialised"});
  EXPECT_EQ(*unnamedEvents, Events{"failed: Invalid ad unit id"});
}

TEST_F(AdMobTest, ShownInterstitialPutsAnOverlayUpAndClosesItselfHeadless) {
  auto ad = Start().CreateInterstitialAd("unit/1");
  auto events = Record(*ad);
  ad->LoadAd(AdRequest());
  Run(*network, 1.0);
  ad->Show();
  EXPECT_FALSE(network->CurrentOverlay().has_value());  // takes effect next frame
  Frame(*network, 0.25);
  EXPECT_EQ(network->CurrentOverlay(), (Overlay{"admob", "interstitial", "unit/1", false}));
  // The loaded advert is used up once its overlay is up, not when the overlay closes.
  EXPECT_FALSE(ad->IsLoaded());
  Run(*network, 4.5);  // shown at 1.0, so it closes at 6.0
  EXPECT_TRUE(network->CurrentOverlay().has_value());
  Frame(*network, 0.25);
  EXPECT_FALSE(network->CurrentOverlay().has_value());
  EXPECT_EQ(*events, (Events{"loaded", "opening", "closed"}));

  ad->Show();  // spent: it has to be loaded again
  Frame(*network, 0);
  EXPECT_EQ(events->back(), "show failed: ad already shown");
  // Requests are traced when made and outcomes when due, so the load line at 0 s comes before the
  // init done line at 0.5 s, and the loaded line follows at 1.0 s.
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{
                "admob init ca-app-pub-test~app", "admob interstitial load unit/1",
                "admob init done", "admob interstitial loaded", "admob interstitial show",
                "admob interstitial open", "admob interstitial close", "admob interstitial show",
                "admob interstitial show failed ad already shown"}));
}

TEST_F(AdMobTest, ShowIsRefusedWhenNotLoadedOrAnotherAdIsUp) {
  auto& sdk = Start();
  auto first = sdk.CreateInterstitialAd("unit/1");
  auto second = sdk.CreateRewardedAd("unit/2");
  auto firstEvents = Record(*first);
  auto secondEvents = Record(*second);
  second->Show();
  Frame(*network, 0);
  EXPECT_EQ(*secondEvents, Events{"show failed: ad not loaded"});

  first->LoadAd(AdRequest());
  second->LoadAd(AdRequest());
  Run(*network, 1.0);
  first->Show();
  second->Show();
  Frame(*network, 0.25);
  EXPECT_EQ(firstEvents->back(), "opening");
  EXPECT_EQ(secondEvents->back(), "show failed: another ad is showing");
  EXPECT_TRUE(second->IsLoaded());  // still usable once the other closes
}

// A rewarded advert watched to the end rewards before it closes; left early it
// only closes. Headless it ends the configured way; a player ends it by hand.
TEST_F(AdMobTest, RewardedWatchedPaysAndSkippedDoesNot) {
  const struct {
    const char* name;
    bool autoClose;
    // The by-hand rows set this to the opposite of what they expect, so a pass shows that the
    // player's action decides the reward and not the setting. Rows that close themselves leave
    // byHand null.
    SimulatedAdNetwork::OverlayEnd autoEnd;
    void (SimulatedAdNetwork::*byHand)();
    Events expected;
  } cases[] = {
      {"auto watched",
       true,
       SimulatedAdNetwork::OverlayEnd::Watched,
       nullptr,
       {"loaded", "opening", "reward 10 coins", "closed"}},
      {"auto skipped",
       true,
       SimulatedAdNetwork::OverlayEnd::Skipped,
       nullptr,
       {"loaded", "opening", "closed"}},
      {"closed by hand",
       false,
       SimulatedAdNetwork::OverlayEnd::Skipped,
       &SimulatedAdNetwork::CloseOverlay,
       {"loaded", "opening", "reward 10 coins", "closed"}},
      {"skipped by hand",
       false,
       SimulatedAdNetwork::OverlayEnd::Watched,
       &SimulatedAdNetwork::SkipOverlay,
       {"loaded", "opening", "closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings.autoCloseOverlay = c.autoClose;
    settings.rewardedAutoEnd = c.autoEnd;
    auto ad = Start().CreateRewardedAd("unit/r");
    auto events = Record(*ad);
    ad->LoadAd(AdRequest());
    Run(*network, 1.0);
    ad->Show();
    Frame(*network, 0.25);
    EXPECT_EQ(network->CurrentOverlay(), (Overlay{"admob", "rewarded", "unit/r", true}));
    if (c.byHand) {
      Run(*network, 10.0);
      EXPECT_TRUE(network->CurrentOverlay().has_value()) << "no self-close with a player";
      ((*network).*c.byHand)();
      Frame(*network, 0.25);
    } else {
      // The overlay opened at 1.0 s and closes at 6.0 s; this runs to 6.25 s.
      Run(*network, 5.0);
    }
    EXPECT_FALSE(network->CurrentOverlay().has_value());
    EXPECT_EQ(*events, c.expected);
  }
}

TEST_F(AdMobTest, DestroyedOrDroppedAdvertHearsNothingMore) {
  auto& sdk = Start();
  auto destroyed = sdk.CreateInterstitialAd("unit/1");
  auto destroyedEvents = Record(*destroyed);
  auto dropped = sdk.CreateInterstitialAd("unit/2");
  auto droppedEvents = Record(*dropped);
  destroyed->LoadAd(AdRequest());
  dropped->LoadAd(AdRequest());
  // Leaves both loads halfway: they are due at 1.0 s, and the later run to 1.5 s passes that
  // point.
  Run(*network, 0.5);
  destroyed->Destroy();
  dropped.reset();
  Run(*network, 1.0);
  EXPECT_TRUE(destroyedEvents->empty());
  EXPECT_TRUE(droppedEvents->empty());
  EXPECT_FALSE(destroyed->IsLoaded());
  // No outcome is traced after the destroy, so the loads were dropped and not merely left unheard.
  EXPECT_EQ(Lines().back(), "admob interstitial destroy");
}

// The game re-requests from inside the closed handler, dropping the advert whose
// event is running.
TEST_F(AdMobTest, ClosedHandlerMayReplaceTheAdvertThatClosed) {
  auto& sdk = Start();
  std::shared_ptr<InterstitialAd> slot;
  int loads = 0;
  // A named std::function lets the closed handler call the same request again. Assigning slot
  // releases the old advert while its own OnAdClosed is still being delivered, so the network has
  // to survive that.
  std::function<void()> request = [&] {
    slot = sdk.CreateInterstitialAd("unit/1");
    slot->OnAdLoaded.Subscribe([&] { ++loads; });
    slot->OnAdClosed.Subscribe([&] { request(); });
    slot->LoadAd(AdRequest());
  };
  request();
  Run(*network, 1.0);
  slot->Show();
  // The overlay closes at 6.0 s, when the handler starts the new load; at 6.25 s that load is
  // still pending, and it fills at 7.0 s, within the next run.
  Run(*network, 5.25);
  EXPECT_FALSE(slot->IsLoaded());  // the fresh one is loading
  Run(*network, 1.0);
  EXPECT_TRUE(slot->IsLoaded());
  EXPECT_EQ(loads, 2);
}

TEST_F(AdMobTest, BannerAppearsOnceLoadedUnlessHidden) {
  auto& sdk = Start();
  auto one = sdk.CreateBannerView("unit/b", AdSize::Banner(), AdPosition::TopLeft);
  auto smart = sdk.CreateBannerView("unit/b", AdSize::SmartBanner(), AdPosition::Top);
  auto hidden = sdk.CreateBannerView("unit/b", AdSize::Banner(), AdPosition::TopRight);
  int loaded = 0;
  hidden->OnAdLoaded.Subscribe([&] { ++loaded; });
  one->LoadAd(AdRequest());
  smart->LoadAd(AdRequest());
  // Hiding does not cancel the load: the loaded count still reaches 1 below, but the banner stays
  // off the screen until Show.
  hidden->Hide();  // before it is ready
  hidden->LoadAd(AdRequest());
  Run(*network, 0.75);
  EXPECT_TRUE(network->VisibleBanners().empty());
  Frame(*network, 0.25);
  EXPECT_EQ(loaded, 1);
  const Banner top_left{"admob", "unit/b", AdPosition::TopLeft, AdSize::Banner()};
  const Banner top{"admob", "unit/b", AdPosition::Top, {0, 50, true}};
  const Banner top_right{"admob", "unit/b", AdPosition::TopRight, AdSize::Banner()};
  EXPECT_EQ(network->VisibleBanners(), (std::vector<Banner>{top_left, top}));

  hidden->Show();
  one->Hide();
  Frame(*network, 0);
  EXPECT_EQ(network->VisibleBanners(), (std::vector<Banner>{top, top_right}));
  smart->Destroy();
  hidden.reset();  // a dropped view leaves the screen too
  Frame(*network, 0);
  EXPECT_TRUE(network->VisibleBanners().empty());
  EXPECT_EQ(TakeLines().back(), "admob banner destroy");
}

TEST_F(AdMobTest, BannerShownBeforeReadyAppearsWhenLoadedAndFailuresShowNothing) {
  auto& sdk = Start();
  auto banner = sdk.CreateBannerView("unit/b", AdSize::Banner(), AdPosition::Bottom);
  // Show before a load puts nothing up by itself; the banner appears at 1.0 s, when the load
  // fills.
  banner->Show();
  banner->LoadAd(AdRequest());
  Frame(*network, 0.5);
  EXPECT_TRUE(network->VisibleBanners().empty());
  Frame(*network, 0.5);
  EXPECT_EQ(network->VisibleBanners().size(), 1u);

  // The new mode governs the load made after it; the banner already up stays, which is why the
  // count below is still 1.
  network->SetMode(AdMode::Empty);
  auto empty = sdk.CreateBannerView("unit/b", AdSize::Banner(), AdPosition::Center);
  std::string error;
  empty->OnAdFailedToLoad.Subscribe([&](const AdError& e) { error = e.message; });
  empty->LoadAd(AdRequest());
  Run(*network, 1.0);
  EXPECT_EQ(error, "No fill");
  EXPECT_EQ(network->VisibleBanners().size(), 1u);
  // Index 0 is the init line, so these two follow in the order of the calls, with the load line
  // naming unit, size and position.
  EXPECT_EQ(Lines()[1], "admob banner show");
  EXPECT_EQ(Lines()[2], "admob banner load unit/b standard bottom");
}

// The failure count belongs to the network and not to one advert: with 2, the first two of four
// separate adverts fail and the other two fill.
TEST_F(AdMobTest, FailFirstFailsOnlyThatManyLoadsThenFills) {
  settings.mode = AdMode::FailFirst;
  settings.failFirstLoads = 2;
  auto& sdk = Start();
  std::vector<std::string> outcomes;
  std::vector<std::shared_ptr<InterstitialAd>> ads;
  for (int i = 0; i < 4; ++i) {
    auto ad = sdk.CreateInterstitialAd("unit/i");
    ad->OnAdLoaded.Subscribe([&] { outcomes.push_back("loaded"); });
    ad->OnAdFailedToLoad.Subscribe([&](const AdError& e) { outcomes.push_back(e.message); });
    ad->LoadAd(AdRequest());
    // Kept alive here, because a dropped advert would report no outcome.
    ads.push_back(ad);
  }
  Run(*network, 1.5);
  EXPECT_EQ(outcomes, (Events{"Network error", "Network error", "loaded", "loaded"}));
}

TEST_F(AdMobTest, LateBannersTakeTheirSlotLaterThanTheirLoadWouldFill) {
  settings.lateBannerSeconds = 3;
  auto& sdk = Start();
  auto banner = sdk.CreateBannerView("unit/b", AdSize::Banner(), AdPosition::TopLeft);
  banner->LoadAd(AdRequest());
  // The load takes 1.0 s and the setting adds 3 s, so the slot is taken at 4.0 s; this stops at
  // 3.75 s.
  Run(*network, 3.75);
  EXPECT_TRUE(network->VisibleBanners().empty());
  Frame(*network, 0.25);
  EXPECT_EQ(network->VisibleBanners().size(), 1u);
  EXPECT_EQ(TakeLines().back(), "admob banner visible top-left");
}

}  // namespace
}  // namespace kl::ads::test
