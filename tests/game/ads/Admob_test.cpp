// The AdMob manager against the simulated network: start-up ids, banner slots and the
// interstitial fall-back chain down to the second network.
#include "game/ads/Admob.h"

#include "game/ads/ids/AdIds.h"
#include "game/ads/ids/GlobalIds.h"
#include "game/ads/LudraAds.h"
#include "tests/game/ads/AdsFixture.h"

namespace kl::test {
namespace {

using ads::AdPosition;

// Tests change a few table values; the table is put back afterwards.
class TableGuard {
 public:
  TableGuard()
      : testMode_(GlobalIds::testMode),
        bannerOne_(GlobalIds::admobAndroidBannerOneId),
        standard_(GlobalIds::admobAndroidStandardInterstitialId) {}
  ~TableGuard() {
    GlobalIds::testMode = testMode_;
    GlobalIds::admobAndroidBannerOneId = bannerOne_;
    GlobalIds::admobAndroidStandardInterstitialId = standard_;
  }

 private:
  bool testMode_;
  std::string bannerOne_, standard_;
};

const std::string kInterstitialTestUnit{adids::AdMobTestAndroidInterstitial};

class AdmobTest : public AdsFixture {
 protected:
  // The second network's façade is up and initialised, as it is in the game, so a
  // fall-back reaches a live network; then the manager starts.
  Admob* StartAdmob(ads::AdMode mode) {
    StartNetwork(mode);
    LudraAds::Instance();
    Frame();
    Seconds(2);
    Admob* admob = Admob::Instance();
    Frame();
    return admob;
  }
  int SecondNetworkInterstitials() const { return CountAd("second-network show video"); }

  TableGuard guard;
};

TEST_F(AdmobTest, StartInitialisesWithTheTableIdsOrThePublishedTestIds) {
  const std::string ownBannerUnit = "ca-app-pub-1111111111111111/2222222222";
  for (bool testMode : {false, true}) {
    SCOPED_TRACE(testMode);
    GlobalIds::testMode = testMode;
    GlobalIds::admobAndroidBannerOneId = ownBannerUnit;
    adLines.clear();
    Admob* admob = StartAdmob(ads::AdMode::Fill);
    EXPECT_EQ(ObjectsNamed("Admob"), 1u);
    const std::string app = testMode ? std::string(adids::AdMobTestAndroidAppId) : GlobalIds::admobAndroidAppId;
    const std::string banner = testMode ? std::string(adids::AdMobTestAndroidBanner) : ownBannerUnit;
    EXPECT_EQ(CountAd("admob init " + app), 1);
    EXPECT_EQ(CountAd("admob interstitial load " + kInterstitialTestUnit), 1);
    admob->ShowBannerOne(AdPosition::TopLeft);
    admob->ShowSmartBanner(AdPosition::Top);
    EXPECT_EQ(CountAd("admob banner load " + banner + " standard top-left"), 1);
    EXPECT_EQ(CountAd("admob banner load " + std::string(adids::AdMobTestAndroidBanner) + " smart top"), 1);
    // No banner and no tiered interstitial at start.
    EXPECT_EQ(CountAd("admob banner load " + banner + " standard bottom"), 0);
    EXPECT_EQ(CountAd("admob interstitial load " + kInterstitialTestUnit), 1);

    // Kept across a scene load, and found again.
    engine.LoadScene("Game Play");
    Frame();
    EXPECT_EQ(Admob::Instance(), admob);
    Destroy(admob->gameObject());
    Destroy(LudraAds::Instance()->gameObject());
    Frame();
  }
}

TEST_F(AdmobTest, ALoadedStandardInterstitialIsShownAndRequestedAgainWhenClosed) {
  Admob* admob = StartAdmob(ads::AdMode::Fill);
  admob->ShowInterstitial();
  EXPECT_EQ(SecondNetworkInterstitials(), 1) << "not loaded yet: the second network stands in";
  EXPECT_EQ(CountAd("admob interstitial show"), 0);

  Seconds(6);  // the stand-in's overlay has closed, and ours has loaded
  admob->ShowInterstitial();
  Frame();
  ASSERT_TRUE(network->CurrentOverlay().has_value());
  EXPECT_EQ(network->CurrentOverlay()->network, "admob");
  Seconds(6);  // the overlay closes on its own
  EXPECT_FALSE(network->CurrentOverlay().has_value());
  EXPECT_EQ(CountAd("admob interstitial load " + kInterstitialTestUnit), 2);
  EXPECT_EQ(SecondNetworkInterstitials(), 1);
}

TEST_F(AdmobTest, AFailedStandardLoadIsLoggedAndFallsBackOnlyWhenAnInterstitialIsAskedFor) {
  const struct {
    ads::AdMode mode;
    const char* message;
  } cases[] = {{ads::AdMode::Empty, "No fill"}, {ads::AdMode::Fail, "Network error"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    adLines.clear();
    logLines.clear();
    Admob* admob = StartAdmob(c.mode);
    Seconds(5);
    EXPECT_EQ(logLines, std::vector<std::string>{
                            std::string("HandleFailedToReceiveAd event received with message: ") + c.message});
    EXPECT_EQ(CountAd("admob interstitial load " + kInterstitialTestUnit), 1) << "no retry";
    EXPECT_EQ(SecondNetworkInterstitials(), 0) << "nobody asked for an advert";
    admob->ShowInterstitial();
    EXPECT_EQ(SecondNetworkInterstitials(), 1);
    Destroy(admob->gameObject());
    Destroy(LudraAds::Instance()->gameObject());
    Frame();
  }
}

TEST_F(AdmobTest, TieredShowsFallBackByTheTable) {
  GlobalIds::admobAndroidStandardInterstitialId = "";
  Admob* admob = StartAdmob(ads::AdMode::Fill);
  EXPECT_EQ(CountAd("admob interstitial load " + kInterstitialTestUnit), 0)
      << "an empty standard id requests nothing at start";

  admob->ShowInterstitialHigh();
  EXPECT_EQ(SecondNetworkInterstitials(), 1) << "high, then low, then the second network";
  admob->ShowInterstitial();
  EXPECT_EQ(SecondNetworkInterstitials(), 2);

  // With mid loaded, an unloaded high still goes straight to low.
  admob->RequestInterstitialMid();
  Seconds(2);
  admob->ShowInterstitialHigh();
  Frame();
  EXPECT_EQ(SecondNetworkInterstitials(), 3);
  EXPECT_EQ(CountAd("admob interstitial show"), 0);
  admob->ShowInterstitialMid();
  Frame();
  EXPECT_EQ(CountAd("admob interstitial show"), 1);
}

TEST_F(AdmobTest, AFailedHighLoadShowsNothingAndItsShowFallsThroughMidAndLowToOneInterstitial) {
  GlobalIds::admobAndroidStandardInterstitialId = "";
  Admob* admob = StartAdmob(ads::AdMode::Fill);
  admob->RequestInterstitialMid();
  Seconds(2);  // mid has loaded
  network->SetMode(ads::AdMode::Fail);
  admob->RequestInterstitialHigh();
  Seconds(2);
  EXPECT_EQ(CountAd("admob interstitial failed Network error"), 1);
  EXPECT_EQ(SecondNetworkInterstitials(), 0);
  EXPECT_EQ(CountAd("admob interstitial show"), 0);
  EXPECT_TRUE(logLines.empty()) << "only the standard slot logs";

  // Asked for, the failed high slot goes through mid, which is loaded.
  admob->ShowInterstitialHigh();
  Frame();
  EXPECT_EQ(CountAd("admob interstitial show"), 1);
  Seconds(6);
  // Mid is loading again after its close; high, still failed, goes to mid, then low, then
  // the second network: one interstitial.
  network->SetMode(ads::AdMode::Fill);
  admob->ShowInterstitialHigh();
  EXPECT_EQ(SecondNetworkInterstitials(), 1);
  Seconds(3);
  EXPECT_EQ(CountAd("admob interstitial load " + kInterstitialTestUnit), 3) << "mid twice, high once: no retry";
}

TEST_F(AdmobTest, ShowingABannerSlotAgainReplacesItsView) {
  Admob* admob = StartAdmob(ads::AdMode::Fill);
  admob->ShowBannerOne(AdPosition::TopLeft);
  Seconds(2);
  admob->ShowBannerOne(AdPosition::BottomRight);
  Seconds(2);
  auto banners = network->VisibleBanners();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].position, AdPosition::BottomRight);

  admob->ShowBannerTwo(AdPosition::TopRight);
  Seconds(2);
  EXPECT_EQ(network->VisibleBanners().size(), 2u);
  admob->HideBannerOne();
  Frame();
  banners = network->VisibleBanners();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].position, AdPosition::TopRight);
}

TEST_F(AdmobTest, HidingASlotThatWasNeverShownDoesNothing) {
  Admob* admob = StartAdmob(ads::AdMode::Fill);
  adLines.clear();
  admob->HideBanner();
  admob->HideBannerOne();
  admob->HideBannerTwo();
  admob->HideSmartBanner();
  Frame();
  EXPECT_TRUE(adLines.empty());
}

}  // namespace
}  // namespace kl::test
