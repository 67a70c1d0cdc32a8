// Where the free-cash offers sit in the real scenes: the main menu, the garage beside
// its balances and the level-fail panel, each with both networks' buttons paying the
// designer's amounts.
#include "content/ads/FreeCash.h"

#include <gtest/gtest.h>

#include <string>

#include "content/menu/MenuScene.h"
#include "content/scenes/Scenes.h"
#include "game/ads/FreeCashAdmobAd.h"
#include "game/ads/FreeCashLudraAd.h"
#include "game/ads/WatchVideo.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

class FreeCashPlaces : public test::SceneTest {
 protected:
  // The scenes have to be registered before a test can load one by name.
  FreeCashPlaces() { RegisterScenes(engine, {}); }
};

TEST_F(FreeCashPlaces, TheMenuTheGarageAndTheFailPanelEachCarryBothOffers) {
  // The first two rows load the same scene: the menu and the garage are two panels under one
  // Canvas, told apart by path alone.
  const struct {
    const char* scene;
    const char* group;
  } places[] = {{"Selection", "Canvas/Main Menu/Free Cash"},
                {"Selection", "Canvas/Vehicle Selection/Free Cash"},
                {"Game Play", "Canvas/Level Failed/Free Cash"}};
  for (const auto& place : places) {
    // The checks below carry no message, so the trace is what tells which of the three places
    // failed.
    SCOPED_TRACE(place.group);
    engine.LoadSceneImmediately(place.scene);
    GameObject* group = engine.FindPath(place.group);
    ASSERT_NE(group, nullptr);
    GameObject* ad = group->Find("Free Cash Ad");
    ASSERT_NE(ad, nullptr);
    EXPECT_NE(ad->GetComponent<Button>(), nullptr);
    EXPECT_EQ(ad->GetComponent<FreeCashAdmobAd>()->Cash, kFreeCashAdmob);
    GameObject* video = group->Find("Free Cash Video");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->GetComponent<FreeCashLudraAd>()->Cash, kFreeCashVideo);
    // The two offers are built differently. The first has its Button on the same object as its
    // FreeCashAdmobAd, while the video keeps FreeCashLudraAd on the parent and puts Button and
    // WatchVideo together on this child.
    GameObject* button = video->Find("Watch Video");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetComponent<Button>(), nullptr);
    EXPECT_NE(button->GetComponent<WatchVideo>(), nullptr);
  }
}

}  // namespace
}  // namespace kl::content
