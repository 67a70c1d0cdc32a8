// The second network's façade with a real engine, real scenes and the simulated network.
#include "game/ads/LudraAds.h"

#include "game/ads/ids/GlobalIds.h"
#include "tests/game/ads/AdsFixture.h"

namespace kl::test {
namespace {

// A menu action that asks for the scene load first and the interstitial second, as
// the level's home action and level selection's play action do.
class LeaveWithInterstitial : public Component {
 public:
  // The flag is dropped before the calls, so one arming gives one request even if the component is
  // updated again.
  void Update() override {
    if (!armed) return;
    armed = false;
    SceneManager::LoadScene("Selection");
    // The load has only been asked for here, so the façade is still made in the old scene.
    created = LudraAds::Instance();
    created->ShowInterstitial();
  }
  bool armed = false;
  Ref<LudraAds> created;
};

class LudraAdsTest : public AdsFixture {
 protected:
  // Counts how often the network was asked whether the banner placement is ready, which is how
  // these tests see the poll.
  int BannerPolls() const { return counting->readyQuestions["bannerPlacement"]; }
};

TEST_F(LudraAdsTest, InstanceMakesOneFacadeThatSurvivesSceneLoadsOnceStarted) {
  StartNetwork(ads::AdMode::Fill);
  LudraAds* first = LudraAds::Instance();
  EXPECT_EQ(LudraAds::Instance(), first);
  EXPECT_EQ(ObjectsNamed("Ludra Ads"), 1u);

  // This frame lets the façade start. Without it the load below would take the façade away with
  // the old scene.
  Frame();
  engine.LoadScene("Game Play");
  Frame();
  ASSERT_EQ(engine.activeSceneName(), "Game Play");
  EXPECT_EQ(LudraAds::Instance(), first);
  EXPECT_EQ(ObjectsNamed("Ludra Ads"), 1u);
  // The Android game id, in live mode, once.
  EXPECT_EQ(CountAd("second-network init 3817492 live"), 1);
  EXPECT_EQ(adLines.size(), 1u);
}

TEST_F(LudraAdsTest, InstanceFindsAFacadePlacedInTheScene) {
  // The object is named "Ads", not "Ludra Ads", so a zero count below shows that Instance() found
  // this component and created nothing.
  Register("Placed", [] { GameObject::Create("Ads")->AddComponent<LudraAds>(); });
  StartNetwork(ads::AdMode::Fill);
  engine.LoadSceneImmediately("Placed");
  LudraAds* placed = FindObjectOfType<LudraAds>();
  EXPECT_EQ(LudraAds::Instance(), placed);
  EXPECT_EQ(ObjectsNamed("Ludra Ads"), 0u);
}

TEST_F(LudraAdsTest, InitialisesInTheModeOfTheTestFlag) {
  for (bool testMode : {false, true}) {
    SCOPED_TRACE(testMode);
    adLines.clear();
    GlobalIds::testMode = testMode;
    StartNetwork(ads::AdMode::Fill);
    LudraAds::Instance();
    Frame();
    // The flag is static and would carry over into later tests, so it is put back once the frame
    // has initialised the network.
    GlobalIds::testMode = false;
    EXPECT_EQ(adLines, std::vector<std::string>{testMode ? "second-network init 3817492 test"
                                                         : "second-network init 3817492 live"});
    // Each pass needs a new façade, because a living one has already initialised and would not do
    // it again. The frame lets the destruction finish before the next pass asks for an instance.
    Destroy(LudraAds::Instance()->gameObject());
    Frame();
  }
}

TEST_F(LudraAdsTest, AFacadeCreatedInTheFrameOfASceneLoadDiesWithTheOldScene) {
  Register("Game Play", [] { GameObject::Create("Pause Menu")->AddComponent<LeaveWithInterstitial>(); });
  StartNetwork(ads::AdMode::Fill);
  engine.LoadSceneImmediately("Game Play");
  auto* menu = FindObjectOfType<LeaveWithInterstitial>();
  menu->armed = true;
  // The Ref turns false once its component is destroyed. The raw pointer cannot tell, and must not
  // be used after the frame.
  Ref<LeaveWithInterstitial> leaving = menu;

  // One frame holds the whole sequence: Update asks for the load, creates the façade and requests
  // the interstitial, then the scene switches before the façade has started.
  Frame();
  ASSERT_EQ(engine.activeSceneName(), "Selection");
  EXPECT_FALSE(leaving) << "the menu went with its scene";
  EXPECT_EQ(ObjectsNamed("Ludra Ads"), 0u) << "it never started, so it was not kept";
  Frame();
  // The request reached a network that nobody had initialised.
  EXPECT_EQ(adLines, (std::vector<std::string>{"second-network show video",
                                               "second-network show video failed not initialised"}));

  // The dead façade must not be handed out again. A new one is made in the new scene, lives
  // through its first frame and does the only initialisation.
  LudraAds* fresh = LudraAds::Instance();
  EXPECT_EQ(ObjectsNamed("Ludra Ads"), 1u);
  Frame();
  EXPECT_EQ(LudraAds::Instance(), fresh);
  EXPECT_EQ(CountAd("second-network init 3817492 live"), 1);
}

TEST_F(LudraAdsTest, ShowInterstitialAsksForTheDefaultPlacementWithoutAReadinessCheck) {
  StartNetwork(ads::AdMode::Fill);
  LudraAds* ads = LudraAds::Instance();
  Frame();
  // Two seconds give the network time to load its ads. Clearing the counts afterwards means that a
  // question found below can only come from the show request.
  Seconds(2);
  counting->readyQuestions.clear();
  ads->ShowInterstitial();
  Frame();
  EXPECT_TRUE(counting->readyQuestions.empty());
  ASSERT_TRUE(network->CurrentOverlay().has_value());
  EXPECT_EQ(network->CurrentOverlay()->id, "video");
  EXPECT_TRUE(logLines.empty());
}

TEST_F(LudraAdsTest, BannerPollsEveryHalfSecondOfGameTimeWhileNeverReady) {
  StartNetwork(ads::AdMode::Empty);
  LudraAds* ads = LudraAds::Instance();
  Frame();
  ads->ShowBanner();
  EXPECT_EQ(BannerPolls(), 1) << "the first question is asked at once";
  // Questions fall at 0, 0.5, 1, 1.5 and 2 seconds, which makes five. The extra 0.05 keeps the
  // last one clear of frame rounding.
  Seconds(2.05);
  EXPECT_EQ(BannerPolls(), 5);

  // A paused level pauses the poll.
  Time::setTimeScale(0);
  Seconds(3);
  EXPECT_EQ(BannerPolls(), 5);
  Time::setTimeScale(1);
  // Game time goes from 2.05 to 2.55 seconds and passes 2.5 once, so exactly one question is
  // added.
  Seconds(0.5);
  EXPECT_EQ(BannerPolls(), 6);

  EXPECT_EQ(CountAd("second-network banner position bottom"), 1);
  EXPECT_EQ(CountAd("second-network banner show bannerPlacement"), 0);
  EXPECT_TRUE(network->VisibleBanners().empty());
}

TEST_F(LudraAdsTest, TwoShowBannerCallsBeforeReadyBothShowTheOneBanner) {
  StartNetwork(ads::AdMode::Fill);
  LudraAds* ads = LudraAds::Instance();
  Frame();
  ads->ShowBanner();
  // The second call starts a poll of its own instead of joining the first, hence two show requests
  // for a single visible banner.
  ads->ShowBanner();
  Seconds(2.5);
  EXPECT_EQ(CountAd("second-network banner show bannerPlacement"), 2);
  const auto banners = network->VisibleBanners();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].id, "bannerPlacement");
  EXPECT_EQ(banners[0].position, ads::AdPosition::Bottom);

  // Both polls have ended.
  const int polls = BannerPolls();
  Seconds(2);
  EXPECT_EQ(BannerPolls(), polls);
}

TEST_F(LudraAdsTest, HideBannerBeforeReadyLeavesThePollToShowItLater) {
  StartNetwork(ads::AdMode::Fill);
  LudraAds* ads = LudraAds::Instance();
  Frame();
  ads->ShowBanner();
  // Hiding reaches the network at once but does not cancel the waiting poll, so the banner still
  // appears when it becomes ready.
  ads->HideBanner();
  Frame();
  EXPECT_EQ(CountAd("second-network banner hide"), 1);
  EXPECT_TRUE(network->VisibleBanners().empty());
  Seconds(2);
  EXPECT_EQ(network->VisibleBanners().size(), 1u);

  ads->HideBanner();
  Frame();
  EXPECT_TRUE(network->VisibleBanners().empty());
}

TEST_F(LudraAdsTest, WithoutANetworkEveryCallIsSkipped) {
  engine.LoadSceneImmediately("Selection");
  // StartNetwork is left out on purpose. The façade can still be created and called, and it
  // neither sends a request nor logs a message.
  LudraAds* ads = LudraAds::Instance();
  Frame();
  ads->ShowInterstitial();
  ads->ShowBanner();
  ads->HideBanner();
  Seconds(1);
  EXPECT_TRUE(adLines.empty());
  EXPECT_TRUE(logLines.empty());
}

}  // namespace
}  // namespace kl::test
