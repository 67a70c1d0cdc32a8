// The ad test scenes, built as the program builds them and pressed through their
// buttons, with the simulated network behind the ad managers.
#include "content/ads/AdTestScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "game/ads/AdManagers.h"
#include "game/ads/Admob.h"
#include "game/ads/LudraAds.h"
#include "game/ads/TestingLudraAds.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

using ads::AdPosition;

// Runs the ad scenes against one SimulatedAdNetwork that plays both networks, and keeps the traced
// "ad" lines so that a test can count calls by their text. A test loads a scene, presses its
// buttons by path and steps frames in between, because scene changes and the network's answers are
// given time to arrive.
class AdTestScenes : public test::SceneTest {
 protected:
  AdTestScenes() {
    // Empties the shared queue first, so nothing left there by an earlier test runs during this
    // one's frames.
    MainThreadQueue::Main().Drain();
    ads::AdServices::Install(&network.AdMob(), &network.SecondNetwork());
    SetTraceSink([this](std::string_view kind, std::string_view text) {
      if (kind == "ad") adLines.emplace_back(text);
    });
    RegisterScenes(engine, {});
  }
  // This body runs before the members are destroyed, so the sink, which captures this, and the
  // installed services let go of adLines and network while both still exist.
  ~AdTestScenes() override {
    SetTraceSink({});
    ads::AdServices::Clear();
  }
  // The network moves on before the engine, by the same 1/60 s, so what it does in a step comes
  // ahead of that step's engine tick. Frame(120) is two seconds for both.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      network.Advance(1.0 / 60);
      engine.Tick(1.0 / 60);
    }
  }
  // A failed ASSERT here returns from Press alone: the failure is recorded, but the calling test
  // goes on.
  void Press(const std::string& path) {
    GameObject* o = engine.FindPath("Canvas/Test Screen/" + path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->GetComponent<Button>()->Click()) << path;
  }
  // Matches whole lines, so a load line that ends in an ad unit id must be given with it.
  int CountAd(const std::string& line) const {
    return static_cast<int>(std::count(adLines.begin(), adLines.end(), line));
  }

  ads::SimulatedAdNetwork network;
  std::vector<std::string> adLines;
};

TEST_F(AdTestScenes, BannersShownInTheAdmobSceneStayUpInTheTestingMenu) {
  AdManagers::CreateAtLaunch();
  engine.LoadSceneImmediately("Testing Menu");
  Frame(120);
  Press("Open Admob");
  Frame(2);
  ASSERT_EQ(engine.activeSceneName(), "Admob");
  Press("Show Banner One");
  Press("Show Banner Two");
  Frame(120);
  auto banners = network.VisibleBanners();
  ASSERT_EQ(banners.size(), 2u) << "independent slots, on screen together";
  EXPECT_EQ(banners[0].position, AdPosition::TopLeft);
  EXPECT_EQ(banners[1].position, AdPosition::TopRight);

  Press("Back");
  Frame(2);
  ASSERT_EQ(engine.activeSceneName(), "Testing Menu");
  // Leaving the scene that showed them must not take the banners down.
  EXPECT_EQ(network.VisibleBanners().size(), 2u);

  // The second network's banner, bottom centre, the same way.
  Press("Open Ludra Ads");
  Frame(2);
  Press("Show Banner");
  Frame(60);
  Press("Back");
  Frame(2);
  banners = network.VisibleBanners();
  ASSERT_EQ(banners.size(), 3u);
  // Searches by network and position, so it holds wherever the third banner comes in the list.
  EXPECT_EQ(std::count_if(banners.begin(), banners.end(),
                          [](const auto& b) { return b.network == "second-network" && b.position == AdPosition::Bottom; }),
            1);

  Press("Open Cross Promo");
  Frame(2);
  EXPECT_EQ(engine.activeSceneName(), "Cross Promo");
  Press("Back");
  Frame(2);
  EXPECT_EQ(engine.activeSceneName(), "Testing Menu");
  Destroy(Admob::Instance()->gameObject());
  Destroy(LudraAds::Instance()->gameObject());
  Frame();
}

TEST_F(AdTestScenes, AnInterstitialPressBeforeTheManagersFirstFrameFallsBackToTheSecondNetwork) {
  engine.LoadSceneImmediately("Admob");  // a scene without the manager
  Frame();  // the scene's buttons are wired
  EXPECT_EQ(engine.FindPath("Admob"), nullptr);
  Press("Show Interstitial");  // makes the manager, which has not started
  // Both counts are taken before the next Frame, while the new manager has yet to run one.
  EXPECT_EQ(CountAd("second-network show video"), 1);
  EXPECT_EQ(CountAd("admob interstitial show"), 0);
  Frame();
  EXPECT_EQ(CountAd("admob interstitial load ca-app-pub-3940256099942544/1033173712"), 1)
      << "requested on its first frame";
  Destroy(Admob::Instance()->gameObject());
  Destroy(LudraAds::Instance()->gameObject());
  Frame();
}

// The component is added with none of its buttons assigned. Two frames let it run, and the test
// passes if it gets through them and the scene stays.
TEST_F(AdTestScenes, UnsetButtonsAreIgnored) {
  engine.RegisterScene({"Bare", [] { GameObject::Create("Bare")->AddComponent<TestingLudraAds>(); }});
  engine.LoadSceneImmediately("Bare");
  Frame(2);
  EXPECT_EQ(engine.activeSceneName(), "Bare");
}

}  // namespace
}  // namespace kl::content
