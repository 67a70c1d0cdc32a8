// The rewarded free-cash buttons on a real screen, paid through the economy manager,
// with the simulated network deciding how each advert ends.
#include "game/ads/FreeCashAdmobAd.h"
#include "game/ads/FreeCashLudraAd.h"
#include "game/ads/ids/GlobalIds.h"
#include "game/ads/LudraAds.h"
#include "game/progress/EconomyManager.h"
#include "game/progress/GameEconomy.h"
#include "game/keys/PrefKeys.h"
#include "tests/game/ads/AdsFixture.h"

namespace kl::test {
namespace {

using OverlayEnd = ads::SimulatedAdNetwork::OverlayEnd;

// Opens a "Garage" screen holding an economy, an AdMob button worth 250 and a second-network
// button worth 300. Tests click the buttons, let simulated time pass, then compare the stored
// balance, the counter's text and the log.
class FreeCashTest : public AdsFixture {
 protected:
  FreeCashTest() {
    Register("Garage", [] {
      PlaceEconomy();

      GameObject* admob = GameObject::Create("Free Cash");
      admob->AddComponent<Button>();
      admob->AddComponent<FreeCashAdmobAd>()->Cash = 250;

      // The second network's button sits below the object that carries the component.
      GameObject* video = GameObject::Create("Free Cash Video");
      video->AddComponent<FreeCashLudraAd>()->Cash = 300;
      GameObject::Create("Button", video)->AddComponent<Button>();
    });
  }
  // The flag is global and outlives the fixture, so it is put back for tests that rely on the
  // default.
  ~FreeCashTest() override { GlobalIds::testMode = false; }

  // AdMob takes loads only once initialised; nothing on this screen initialises it.
  void OpenGarage(const Settings& settings) {
    // The order matters: StartNetwork installs the SDKs and loads "Selection", AdMob is
    // initialised next, and only then does "Garage" load, so its rewarded request meets an
    // initialised SDK.
    StartNetwork(settings);
    network->AdMob().Initialize(GlobalIds::admobAndroidAppId, {});
    engine.LoadSceneImmediately("Garage");
    Frame();
  }
  Button* AdmobButton() { return engine.FindPath("Free Cash")->GetComponent<Button>(); }
  // Gives the object, not its Button, so that a test can read activeSelf. It is looked up on each
  // call because loading a scene replaces the objects.
  GameObject* VideoButton() { return engine.FindPath("Free Cash Video/Button"); }
  int Cash() const { return PlayerPrefs::GetInt(keys::Cash); }
  std::string CashLabel() { return engine.FindPath("Cash Label")->GetComponent<Text>()->text(); }
};

TEST_F(FreeCashTest, AnEarnedAdmobRewardPaysTheButtonsCashAndLogsTheNetworksReward) {
  GlobalIds::testMode = true;
  Settings settings;
  // The network's reward differs from the button's Cash on purpose: 2.5 gems may appear only in
  // the log, while the balance must rise by 250.
  settings.reward = {"gems", 2.5};
  OpenGarage(settings);
  const int seeded = Cash();
  Seconds(2);
  EXPECT_TRUE(Logged("HandleRewardedAdLoaded event received"));

  ASSERT_TRUE(AdmobButton()->Click());
  Seconds(6);
  EXPECT_TRUE(Logged("HandleRewardedAdOpening event received"));
  EXPECT_TRUE(Logged("HandleRewardedAdRewarded event received for 2.5 gems"));
  EXPECT_TRUE(Logged("HandleRewardedAdClosed event received"));
  EXPECT_EQ(Cash(), seeded + 250);
  EXPECT_EQ(CashLabel(), std::to_string(seeded + 250));

  // The one advert is spent and nothing loads another.
  logLines.clear();
  AdmobButton()->Click();
  Seconds(3);
  // Comparing the whole log shows that the second click did nothing but report. The load count
  // below covers the entire test, since adLines is never cleared here.
  EXPECT_EQ(logLines, std::vector<std::string>{"Rewarded ad is not ready yet"});
  EXPECT_EQ(Cash(), seeded + 250);
  EXPECT_EQ(CountAd("admob rewarded load ca-app-pub-3940256099942544/5224354917"), 1);
}

TEST_F(FreeCashTest, OutsideTestModeTheEmptyRewardedUnitNeverLoads) {
  OpenGarage(Settings{});
  Seconds(2);
  EXPECT_TRUE(Logged("HandleRewardedAdFailedToLoad event received with message: Invalid ad unit id"));
  logLines.clear();
  AdmobButton()->Click();
  AdmobButton()->Click();
  Seconds(1);
  // Two clicks give two lines, so a refused click leaves the button able to answer the next one.
  EXPECT_EQ(logLines, (std::vector<std::string>{"Rewarded ad is not ready yet", "Rewarded ad is not ready yet"}));
  EXPECT_EQ(Cash(), 0);
}

TEST_F(FreeCashTest, AnAdvertLeftEarlyPaysNothing) {
  GlobalIds::testMode = true;
  Settings settings;
  settings.rewardedAutoEnd = OverlayEnd::Skipped;
  OpenGarage(settings);
  const int seeded = Cash();
  Seconds(2);
  AdmobButton()->Click();
  Seconds(6);
  // The closed event arrives for a skipped advert too, so closing alone must not pay.
  EXPECT_TRUE(Logged("HandleRewardedAdClosed event received"));
  EXPECT_EQ(Cash(), seeded);
}

TEST_F(FreeCashTest, OnlyAFinishedSecondNetworkVideoPays) {
  const struct {
    ads::AdMode mode;
    OverlayEnd end;
    const char* line;
    int paid;
  } cases[] = {{ads::AdMode::Fill, OverlayEnd::Watched, "Video Finished", 300},
               {ads::AdMode::Fill, OverlayEnd::Skipped, "Video Skipped", 0},
               {ads::AdMode::Empty, OverlayEnd::Watched, "Video Failed", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Set before the screen opens, so each case starts from 100 whatever the previous one paid: a
    // watched video ends at 400, the other two stay at 100.
    PlayerPrefs::SetInt(keys::Cash, 100);
    logLines.clear();
    Settings settings;
    settings.mode = c.mode;
    settings.rewardedAutoEnd = c.end;
    OpenGarage(settings);
    // Creating the façade gets the second network initialised; the frame and two seconds let that
    // finish before the click.
    LudraAds::Instance();
    Frame();
    Seconds(2);
    // Drops the lines logged while starting up, so the exact comparison below sees the video's
    // result alone.
    logLines.clear();
    VideoButton()->GetComponent<Button>()->Click();
    EXPECT_FALSE(VideoButton()->activeSelf()) << "hidden at once, whatever the network does";
    Seconds(7);
    EXPECT_EQ(logLines, std::vector<std::string>{c.line});
    EXPECT_EQ(Cash(), 100 + c.paid);
    // The façade survives scene loads, so it is removed here to let the next case create one
    // against its own new network.
    Destroy(LudraAds::Instance()->gameObject());
    Frame();
  }
}

TEST_F(FreeCashTest, TheSecondNetworkButtonReturnsAfterNinetySecondsOfGameTime) {
  OpenGarage(Settings{});
  VideoButton()->GetComponent<Button>()->Click();  // no façade: the network was never initialised
  // At 60 frames a second this is 5340 frames, 60 short of the 5400 that make ninety seconds. The
  // ten paused seconds add nothing, and the last 1.1 seconds add 66 frames, reaching 5406. The
  // failed video does not shorten the wait.
  Seconds(89);
  EXPECT_FALSE(VideoButton()->activeSelf());
  Time::setTimeScale(0);
  Seconds(10);
  EXPECT_FALSE(VideoButton()->activeSelf()) << "a paused game holds it back";
  Time::setTimeScale(1);
  Seconds(1.1);
  EXPECT_TRUE(VideoButton()->activeSelf());
  EXPECT_TRUE(Logged("Video Failed"));
}

TEST_F(FreeCashTest, AVideoFinishedAfterItsScreenWasLeftIsStillPaid) {
  PlayerPrefs::SetInt(keys::Cash, 100);
  OpenGarage(Settings{});
  LudraAds::Instance();
  Frame();
  Seconds(2);
  VideoButton()->GetComponent<Button>()->Click();
  Frame();
  // Leaves while the video is still up. The "Selection" builder places no button and no economy,
  // so the payment of 300 on top of 100 cannot depend on the objects of the screen that started
  // it.
  engine.LoadScene("Selection");
  Frame();
  Seconds(6);
  EXPECT_TRUE(Logged("Video Finished"));
  EXPECT_EQ(Cash(), 400);
}

TEST_F(FreeCashTest, ZeroCashStillWritesTheBalanceAndRefreshesTheCounter) {
  OpenGarage(Settings{});
  auto* button = FindObjectOfType<FreeCashAdmobAd>();
  button->Cash = 0;
  engine.FindPath("Cash Label")->GetComponent<Text>()->setText("stale");
  // With no key stored beforehand, finding one afterwards proves that the reward wrote the balance
  // even though it added 0. The "stale" text proves the counter's refresh in the same way.
  ASSERT_FALSE(PlayerPrefs::HasKey(keys::Cash));
  button->HandleUserEarnedReward(ads::Reward{"coins", 10});
  EXPECT_TRUE(PlayerPrefs::HasKey(keys::Cash));
  EXPECT_EQ(Cash(), 0);
  EXPECT_EQ(CashLabel(), "0");
}

// A network that reports whatever the test says, as often as it says it.
class ScriptedSecondNetwork : public ads::SecondNetworkSdk {
 public:
  void Initialize(const std::string&, bool) override {}
  // This and IsReady answer true so that a readiness check cannot stop a show before its options
  // are captured.
  bool IsInitialized() const override { return true; }
  void Show() override {}
  // Nothing is reported from here. The options are kept until the test calls their callback
  // itself, and each new show overwrites the previous ones.
  void Show(const std::string&, ads::ShowOptions options) override { last = std::move(options); }
  bool IsReady(const std::string&) const override { return true; }
  void SetBannerPosition(ads::AdPosition) override {}
  void ShowBanner(const std::string&) override {}
  void HideBanner(bool) override {}
  ads::ShowOptions last;
};

TEST_F(FreeCashTest, AResultOrRewardReportedTwicePaysOnce) {
  GlobalIds::testMode = true;
  OpenGarage(Settings{});
  const int seeded = Cash();
  // AdMob: the same advert's reward event twice.
  auto* admob = FindObjectOfType<FreeCashAdmobAd>();
  admob->HandleUserEarnedReward(ads::Reward{"coins", 10});
  admob->HandleUserEarnedReward(ads::Reward{"coins", 10});
  EXPECT_EQ(Cash(), seeded + 250);

  // The second network: one show, its result twice; a new show pays again.
  ScriptedSecondNetwork scripted;
  // Done after OpenGarage, because StartNetwork installs its own second network and would displace
  // this one.
  ads::AdServices::Install(&network->AdMob(), &scripted);
  auto* video = FindObjectOfType<FreeCashLudraAd>(/*includeInactive=*/true);
  video->ShowAd();
  // A copy, so it still belongs to the first show after a later one overwrites last.
  auto first = scripted.last.resultCallback;
  first(ads::ShowResult::Finished);
  first(ads::ShowResult::Finished);
  // 250 from AdMob plus 300 from one video; paying the repeated result would give 850 already.
  EXPECT_EQ(Cash(), seeded + 550);
  video->ShowAd();
  scripted.last.resultCallback(ads::ShowResult::Skipped);
  scripted.last.resultCallback(ads::ShowResult::Finished);
  EXPECT_EQ(Cash(), seeded + 550) << "settled by the first report, a skip";
  // Each show is settled separately: the skip closed only the second one, so this third show adds
  // 300 to 550 and reaches 850.
  video->ShowAd();
  scripted.last.resultCallback(ads::ShowResult::Finished);
  EXPECT_EQ(Cash(), seeded + 850);
}

// A screen's own economy (the garage's balance and purchase checks) sees a payment at
// once, though it went through the economy manager.
TEST_F(FreeCashTest, APaymentReachesTheScreensOwnEconomyAtOnce) {
  Register("Shop", [] {
    // This screen has a plain GameEconomy and no EconomyManager placed by the builder, unlike
    // "Garage", so the payment has to reach an economy other than the manager.
    auto* shop = GameObject::Create("Shop Economy")->AddComponent<GameEconomy>();
    shop->EarningText = GameObject::Create("Shop Cash")->AddComponent<Text>();
    GameObject* video = GameObject::Create("Free Cash Video");
    video->AddComponent<FreeCashLudraAd>()->Cash = 300;
    GameObject::Create("Button", video)->AddComponent<Button>();
  });
  // Stored before the scene loads, so the shop's economy starts from 40 and should end at 40 + 300
  // = 340.
  PlayerPrefs::SetInt(keys::Cash, 40);
  StartNetwork(ads::AdMode::Fill);
  engine.LoadSceneImmediately("Shop");
  Frame();
  ScriptedSecondNetwork scripted;
  ads::AdServices::Install(&network->AdMob(), &scripted);
  FindObjectOfType<FreeCashLudraAd>()->ShowAd();
  scripted.last.resultCallback(ads::ShowResult::Finished);
  GameEconomy* shop = nullptr;
  // EconomyManager is itself a GameEconomy, so the search can return both; the cast skips the
  // manager and leaves the shop's own.
  for (GameEconomy* e : engine.FindObjectsOfType<GameEconomy>())
    if (!dynamic_cast<EconomyManager*>(e)) shop = e;
  ASSERT_NE(shop, nullptr);
  // Reads the economy's own field and then its label, since a correct stored balance would not
  // show that either was refreshed.
  EXPECT_EQ(shop->Earning, 340);
  EXPECT_EQ(engine.FindPath("Shop Cash")->GetComponent<Text>()->text(), "340");
}

}  // namespace
}  // namespace kl::test
