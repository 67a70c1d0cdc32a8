// The ad managers made at launch: they outlive the first scene load before they have
// run a frame, and the game's first interstitial finds the network ready.
#include "game/ads/AdManagers.h"

#include "game/ads/Admob.h"
#include "game/ads/LudraAds.h"
#include "tests/game/ads/AdsFixture.h"

namespace kl::test {
namespace {

using AdManagersTest = AdsFixture;

TEST_F(AdManagersTest, MadeBeforeTheFirstSceneTheySurviveItAndTheFirstInterstitialOpens) {
  StartNetwork(ads::AdMode::Fill);
  AdManagers::CreateAtLaunch();
  AdManagers::CreateAtLaunch();  // finds them again
  engine.LoadSceneImmediately("Game Play");  // before either has had a frame
  EXPECT_EQ(ObjectsNamed("Ludra Ads"), 1u);
  EXPECT_EQ(ObjectsNamed("Admob"), 1u);

  Seconds(2);
  LudraAds::Instance()->ShowInterstitial();
  Frame();
  EXPECT_EQ(CountAd("second-network open video"), 1);
  EXPECT_EQ(CountAd("second-network show video failed not initialised"), 0);
  EXPECT_EQ(CountAd("admob init done"), 1);

  engine.LoadScene("Selection");
  Frame();
  EXPECT_EQ(ObjectsNamed("Ludra Ads"), 1u);
  EXPECT_EQ(ObjectsNamed("Admob"), 1u);
}

TEST_F(AdManagersTest, AFailingNetworkPutsNoAdvertUpByItself) {
  for (ads::AdMode mode : {ads::AdMode::Empty, ads::AdMode::Fail, ads::AdMode::Slow}) {
    SCOPED_TRACE(std::string(ads::AdModeName(mode)));
    adLines.clear();
    StartNetwork(mode);
    AdManagers::CreateAtLaunch();
    Seconds(20);
    EXPECT_EQ(CountAd("second-network show video"), 0);
    EXPECT_FALSE(network->CurrentOverlay().has_value());
    Destroy(Admob::Instance()->gameObject());
    Destroy(LudraAds::Instance()->gameObject());
    Frame();
  }
}

}  // namespace
}  // namespace kl::test
