// The consoles' frequency cap, which both simulated networks share: an interstitial
// asked to show within the interval after the last one closed is declined, whichever
// network showed the last one; rewarded adverts are neither capped nor counted.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/SimulatedAdNetwork.h"
#include "tests/platform/ads/AdTestFixture.h"

namespace kl::ads::test {
namespace {

constexpr const char* kCappedLog = "Interstitial capped: too soon after the last one";

class FrequencyCap : public AdFixture {
 protected:
  std::unique_ptr<SimulatedAdNetwork> network;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardedAd> rewarded;
  std::vector<ShowResult> results;
  std::vector<std::string> log;

  // Both networks up and every advert loaded, two seconds in.
  void Start(double interval) {
    SetLogSink([this](LogLevel, std::string_view text) { log.emplace_back(text); });
    SimulatedAdNetwork::Settings settings;
    settings.interstitialIntervalSeconds = interval;
    network = std::make_unique<SimulatedAdNetwork>(settings);
    network->AdMob().Initialize("app", {});
    network->SecondNetwork().Initialize("1234567", false);
    interstitial = network->AdMob().CreateInterstitialAd("unit/i");
    interstitial->LoadAd(AdRequest());
    rewarded = network->AdMob().CreateRewardedAd("unit/r");
    rewarded->LoadAd(AdRequest());
    Run(*network, 2);
  }
  void TearDown() override {
    SetLogSink({});
    AdFixture::TearDown();
  }

  // Shows a placement of the second network now; it closes on its own 5 s later.
  void WatchSecondNetwork(const std::string& placement) {
    network->SecondNetwork().Show(placement, {[this](ShowResult r) { results.push_back(r); }});
    Run(*network, 5);
  }
  // Asks AdMob's interstitial to show now; true when it came on screen.
  bool ShowAdMobInterstitial() {
    interstitial->Show();
    Frame(*network, 0);
    return network->CurrentOverlay().has_value();
  }
  long CappedLogLines() const { return std::count(log.begin(), log.end(), kCappedLog); }
};

TEST_F(FrequencyCap, AnInterstitialSoonerThanTheIntervalAfterTheLastCloseIsDeclinedAcrossNetworks) {
  const struct {
    double interval;
    double gap;  // from the second network's close to AdMob's show
    bool shown;
  } cases[] = {{60, 0, false}, {60, 59.75, false}, {60, 60, true}, {0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("interval " + std::to_string(c.interval) + ", gap " + std::to_string(c.gap));
    log.clear();
    Start(c.interval);
    WatchSecondNetwork("video");
    ASSERT_FALSE(network->CurrentOverlay().has_value());
    Run(*network, c.gap);
    TakeLines();
    EXPECT_EQ(ShowAdMobInterstitial(), c.shown);
    if (c.shown) {
      EXPECT_EQ(network->CurrentOverlay()->network, "admob");
      EXPECT_EQ(CappedLogLines(), 0);
    } else {
      EXPECT_EQ(TakeLines(), (std::vector<std::string>{"admob interstitial show",
                                                       "admob interstitial show failed frequency cap"}));
      EXPECT_EQ(CappedLogLines(), 1);
      // Declined, not spent: it shows once the interval has passed.
      EXPECT_TRUE(interstitial->IsLoaded());
      Run(*network, c.interval - c.gap);
      EXPECT_TRUE(ShowAdMobInterstitial());
    }
  }
}

TEST_F(FrequencyCap, RewardedAdvertsAreNotCappedAndDoNotRestartTheInterval) {
  Start(60);
  interstitial->Show();
  Run(*network, 5);  // AdMob's interstitial open from 2 s, closed at 7 s
  ASSERT_FALSE(network->CurrentOverlay().has_value());

  // The second network's own interstitial is declined with a failed result...
  Run(*network, 1.5);
  WatchSecondNetwork("video");
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
  EXPECT_EQ(Lines().back(), "second-network show video failed frequency cap");
  // ...while rewarded adverts on both networks play to the end.
  rewarded->Show();
  Run(*network, 5);
  WatchSecondNetwork("rewardedVideo");
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished}));
  EXPECT_EQ(CappedLogLines(), 1);

  // At 67 s the interval since the interstitial's close has passed.
  Run(*network, 67 - network->Now());
  results.clear();
  WatchSecondNetwork("video");
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
}

TEST_F(FrequencyCap, AChangedIntervalAppliesToTheNextShowAndABadOneLiftsTheCap) {
  Start(0);
  WatchSecondNetwork("video");
  network->SetInterstitialInterval(30);
  EXPECT_FALSE(ShowAdMobInterstitial());
  network->SetInterstitialInterval(-1);
  EXPECT_NE(log.back().find("not finite"), std::string::npos) << log.back();
  EXPECT_TRUE(ShowAdMobInterstitial());
}

}  // namespace
}  // namespace kl::ads::test
