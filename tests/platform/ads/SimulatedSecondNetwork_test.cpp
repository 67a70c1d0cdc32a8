// The second network's side of the simulated network, driven frame by frame.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/SimulatedAdNetwork.h"
#include "tests/platform/ads/AdTestFixture.h"

namespace kl::ads::test {
namespace {

using Banner = SimulatedAdNetwork::Banner;
using Overlay = SimulatedAdNetwork::Overlay;

// Tests fill in settings first and then call Start(), which builds a fresh network from them. The
// clock moves only when a test calls Frame or Run, so the times in these tests are sums of those
// steps.
class SecondNetworkTest : public AdFixture {
 protected:
  SimulatedAdNetwork::Settings settings;
  std::unique_ptr<SimulatedAdNetwork> network;
  std::vector<ShowResult> results;

  // Replaces the network of an earlier call, so an SDK reference kept from before dangles and the
  // returned one must be used instead. Initialize has been called on return, but no time has
  // passed, so nothing is ready yet.
  SecondNetworkSdk& Start() {
    network = std::make_unique<SimulatedAdNetwork>(settings);
    network->SecondNetwork().Initialize("1234567", false);
    return network->SecondNetwork();
  }
  // The callback appends to results, which Start() does not empty. A test that starts several
  // networks has to clear it between them.
  ShowOptions Recording() {
    return {[this](ShowResult result) { results.push_back(result); }};
  }
};

TEST_F(SecondNetworkTest, PlacementsLoadAfterInitialisationInFillMode) {
  auto& sdk = Start();
  Frame(*network, 0.25);
  EXPECT_FALSE(sdk.IsInitialized());
  // The second quarter second brings the clock to 0.5, where initialisation is done. The
  // placements begin loading there, so video is not ready yet; one more second, to 1.5, makes it
  // so.
  Frame(*network, 0.25);
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_FALSE(sdk.IsReady("video"));
  Run(*network, 1.0);
  EXPECT_TRUE(sdk.IsReady("video"));
  EXPECT_TRUE(sdk.IsReady("rewardedVideo"));
  EXPECT_FALSE(sdk.IsReady("nonsense"));
  // The order matters as well as the content: no load begins before "init done", and the
  // placements load and become ready in the same order.
  EXPECT_EQ(TakeLines(),
            (std::vector<std::string>{
                "second-network init 1234567 live", "second-network init done",
                "second-network load video", "second-network load rewardedVideo",
                "second-network load bannerPlacement", "second-network ready video",
                "second-network ready rewardedVideo", "second-network ready bannerPlacement"}));
}

TEST_F(SecondNetworkTest, ModesDecideReadinessAndShowingUnreadyFails) {
  const struct {
    AdMode mode;
    // Compared only with zero: 5.5 means ready after the second Run, 0 means still not ready then.
    // The moment itself is set by the two runs, 5.25 + 0.25 = 5.5.
    double readyAt;  // 0: never
    const char* failure;
  } cases[] = {{AdMode::Slow, 5.5, nullptr},
               {AdMode::Empty, 0, "second-network failed video No fill"},
               {AdMode::Fail, 0, "second-network failed video Network error"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(AdModeName(c.mode)));
    settings.mode = c.mode;
    results.clear();
    auto& sdk = Start();
    Run(*network, 5.25);
    EXPECT_FALSE(sdk.IsReady("video"));
    Run(*network, 0.25);
    EXPECT_EQ(sdk.IsReady("video"), c.readyAt > 0);
    // The Slow row has no failure text, as its placement does load, so the failing Show is tried
    // for Empty and Fail alone.
    if (c.failure) {
      const auto lines = Lines();
      EXPECT_NE(std::find(lines.begin(), lines.end(), c.failure), lines.end());
      sdk.Show("video", Recording());
      // A frame of zero seconds gives the SDK a turn to report without moving the clock.
      Frame(*network, 0);
      EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
      EXPECT_EQ(Lines().back(), "second-network show video failed not ready");
      EXPECT_FALSE(network->CurrentOverlay().has_value());
    }
  }
}

TEST_F(SecondNetworkTest, ShowBeforeInitialisationOrOfAnUnknownPlacementFails) {
  // Built by hand, because Start() would initialise the SDK at once and leave no moment before it.
  network = std::make_unique<SimulatedAdNetwork>(settings);
  auto& sdk = network->SecondNetwork();
  sdk.Show();  // no callback to report to
  sdk.Show("video", Recording());
  Frame(*network, 0);
  sdk.Initialize("1234567", true);
  Run(*network, 1.5);
  sdk.Show("nonsense", Recording());
  Frame(*network, 0);
  // Three shows but two results: the first had no callback, and its failure must neither crash nor
  // turn up here.
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed}));
  EXPECT_EQ(Lines()[2], "second-network show video failed not initialised");
  // Index 4 means that the two early shows left exactly four lines before this one. The second
  // argument of Initialize, true here, is what makes the line end in "test" instead of "live".
  EXPECT_EQ(Lines()[4], "second-network init 1234567 test");
  EXPECT_EQ(Lines().back(), "second-network show nonsense failed unknown placement");
}

// Finished when watched to the end, skipped when left early; rewarded placements
// end headless as configured, plain videos are watched.
TEST_F(SecondNetworkTest, ShowReportsHowTheAdvertEnded) {
  using End = SimulatedAdNetwork::OverlayEnd;
  // Rows with autoClose wait for the overlay to end by itself, the others end it by hand. The
  // first row sets autoEnd to Skipped and still expects Finished, which shows that the setting
  // leaves plain videos alone.
  const struct {
    const char* placement;
    bool autoClose;
    End autoEnd;
    void (SimulatedAdNetwork::*byHand)();
    ShowResult expected;
  } cases[] = {
      {"video", true, End::Skipped, nullptr, ShowResult::Finished},
      {"rewardedVideo", true, End::Watched, nullptr, ShowResult::Finished},
      {"rewardedVideo", true, End::Skipped, nullptr, ShowResult::Skipped},
      {"rewardedVideo", false, End::Watched, &SimulatedAdNetwork::SkipOverlay, ShowResult::Skipped},
      {"video", false, End::Skipped, &SimulatedAdNetwork::CloseOverlay, ShowResult::Finished},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placement);
    settings.autoCloseOverlay = c.autoClose;
    settings.rewardedAutoEnd = c.autoEnd;
    results.clear();
    auto& sdk = Start();
    // Half a second to initialise and one to load, so the placement is ready when Show is called.
    Run(*network, 1.5);
    sdk.Show(c.placement, Recording());
    Frame(*network, 0.25);
    const bool rewarded = std::string(c.placement) == "rewardedVideo";
    EXPECT_EQ(network->CurrentOverlay(),
              (Overlay{"second-network", rewarded ? "rewarded" : "video", c.placement, rewarded}));
    EXPECT_FALSE(sdk.IsReady(c.placement));
    // Null in the rows that close by themselves. By hand, SkipOverlay gives Skipped and
    // CloseOverlay gives Finished.
    if (c.byHand) ((*network).*c.byHand)();
    Run(*network, 5.0);
    EXPECT_FALSE(network->CurrentOverlay().has_value());
    // Comparing the whole vector also catches a second report, for instance one from the automatic
    // ending after the overlay was already closed by hand.
    EXPECT_EQ(results, std::vector<ShowResult>{c.expected});
  }
}

TEST_F(SecondNetworkTest, ShownPlacementLoadsAgainAndFailedOneRetriesOnShow) {
  auto& sdk = Start();
  Run(*network, 1.5);
  // Without a name, Show picks video, as the readiness checks below confirm.
  sdk.Show();
  Run(*network, 5.0);  // open at 1.5, close at 6.5, loaded again at 7.5
  EXPECT_FALSE(sdk.IsReady("video"));
  // From 6.5 to 7.75, past the end of the reload at 7.5.
  Run(*network, 1.25);
  EXPECT_TRUE(sdk.IsReady("video"));

  settings.mode = AdMode::Fail;
  // This destroys the first network, so sdk must not be touched from here on.
  auto& failing = Start();
  Run(*network, 1.5);
  // Switching the mode does not mend the load that already failed, so the Show below still fails.
  // It does start a new load, which fills after one second in the new mode.
  network->SetMode(AdMode::Fill);
  failing.Show("video", Recording());
  Frame(*network, 0);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
  Run(*network, 1.0);
  EXPECT_TRUE(failing.IsReady("video"));
}

TEST_F(SecondNetworkTest, BannerShowsOnlyOnceItsPlacementIsReady) {
  auto& sdk = Start();
  sdk.SetBannerPosition(AdPosition::Bottom);
  sdk.ShowBanner("bannerPlacement");
  sdk.HideBanner();  // hiding what never showed does nothing
  Frame(*network, 0);
  EXPECT_TRUE(network->VisibleBanners().empty());
  EXPECT_EQ(Lines()[4], "second-network banner failed bannerPlacement not ready");

  Run(*network, 1.5);
  sdk.ShowBanner("bannerPlacement");
  sdk.ShowBanner("bannerPlacement");  // two polls that both succeed leave one banner
  Frame(*network, 0);
  // The position was set once, before the failed attempt, and still holds for the later one.
  const Banner bottom{"second-network", "bannerPlacement", AdPosition::Bottom, AdSize::Banner()};
  EXPECT_EQ(network->VisibleBanners(), std::vector<Banner>{bottom});
  EXPECT_EQ(Lines().back(), "second-network banner visible bannerPlacement bottom");

  sdk.HideBanner();
  Frame(*network, 0);
  EXPECT_TRUE(network->VisibleBanners().empty());
  EXPECT_TRUE(sdk.IsReady("bannerPlacement"));  // hidden, not destroyed
  // With true the banner is destroyed rather than hidden, so the ShowBanner that follows finds
  // nothing to put on screen.
  sdk.HideBanner(true);
  sdk.ShowBanner("bannerPlacement");
  Frame(*network, 0);
  EXPECT_TRUE(network->VisibleBanners().empty());
}

TEST_F(SecondNetworkTest, ALateBannerAppearsLaterUnlessHiddenFirst) {
  settings.lateBannerSeconds = 2;
  auto& sdk = Start();
  Run(*network, 1.5);
  sdk.ShowBanner("bannerPlacement");
  // The banner is asked for at 1.5 and due at 3.5. This run ends at 3.25, just before it, and the
  // next at 3.75, just after.
  Run(*network, 1.75);
  EXPECT_TRUE(network->VisibleBanners().empty());
  Run(*network, 0.5);
  EXPECT_EQ(network->VisibleBanners().size(), 1u);

  sdk.HideBanner();
  Frame(*network, 0);
  sdk.ShowBanner("bannerPlacement");
  Frame(*network, 1);
  sdk.HideBanner();  // before it appears
  // One second had passed when the banner was hidden, so this run goes well beyond the two-second
  // delay. A hide that left the pending banner in place would let it appear here.
  Run(*network, 3);
  EXPECT_TRUE(network->VisibleBanners().empty());
}

TEST_F(SecondNetworkTest, FailFirstLetsLaterPlacementLoadsFill) {
  settings.mode = AdMode::FailFirst;
  // The count runs across placements, not per placement: the first two loads use it up, so
  // bannerPlacement, the third, fills. The reload of video further down is the fourth and fills
  // too.
  settings.failFirstLoads = 2;  // video and rewardedVideo, in configured order
  auto& sdk = Start();
  Run(*network, 1.5);
  EXPECT_FALSE(sdk.IsReady("video"));
  EXPECT_FALSE(sdk.IsReady("rewardedVideo"));
  EXPECT_TRUE(sdk.IsReady("bannerPlacement"));
  sdk.Show("video", Recording());  // fails, and loads the placement again
  Run(*network, 1.25);
  EXPECT_TRUE(sdk.IsReady("video"));
}

TEST_F(SecondNetworkTest, SecondInitialisationIsIgnored) {
  auto& sdk = Start();
  Run(*network, 0.25);
  // Called at 0.25, while the first initialisation is still running until 0.5. Accepting it would
  // log a second "init done" and load the placements twice.
  sdk.Initialize("7654321", true);
  Run(*network, 1.5);
  const auto lines = Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "second-network init done"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "second-network ready video"), 1);
}

}  // namespace
}  // namespace kl::ads::test
