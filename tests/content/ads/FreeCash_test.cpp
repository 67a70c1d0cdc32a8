// Where the free-cash offers sit in the real scenes: the main menu, the garage beside
// its balances and the level-fail panel, each with both networks' buttons paying the
// designer's amounts, on their screen's card and clear of the captions beside them.
#include "content/ads/FreeCash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/menu/MenuScene.h"
#include "content/scenes/Scenes.h"
#include "game/ads/FreeCashAdmobAd.h"
#include "game/ads/FreeCashLudraAd.h"
#include "game/ads/WatchVideo.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

// A missing object is reported here without stopping the test, and the empty Rect lets the
// remaining checks run.
Rect OnScreen(Engine& engine, const std::string& path) {
  const GameObject* object = engine.FindPath(path);
  EXPECT_NE(object, nullptr) << path;
  return object ? RectTransform::ScreenRectOf(object, 1280, 720) : Rect{};
}

// Edges count as inside: with an outer right edge at 1280, an inner one at 1280 passes and one at
// 1281 does not.
bool Within(Rect inner, Rect outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

// Strict comparisons, so rectangles that only touch do not overlap: one ending at x 300 and one
// starting at x 300 are clear of each other.
bool Overlap(Rect a, Rect b) { return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax(); }

// Registers the real scenes, so the test can load them by name and measure their objects as built.
class FreeCashPlaces : public test::SceneTest {
 protected:
  FreeCashPlaces() { RegisterScenes(engine, {}); }
};

// Nothing opens the garage or the fail panel first: the offers are found and measured just as the
// loaded scene leaves them. A missing object stops the whole test through its ASSERT, so later
// places go unchecked, while a wrong amount or position lets the loop go on.
TEST_F(FreeCashPlaces, TheMenuTheGarageAndTheFailPanelEachCarryBothOffers) {
  const struct {
    const char* scene;
    const char* group;
    const char* card;  // the surface the offers belong on; null: the whole screen
    std::vector<std::string> clearOf;
  } places[] = {{"Selection", "Canvas/Main Menu/Free Cash", nullptr, {"Canvas/Main Menu/Cash Caption"}},
                {"Selection",
                 "Canvas/Vehicle Selection/Free Cash",
                 nullptr,
                 {"Canvas/Vehicle Selection/Cash Caption", "Canvas/Vehicle Selection/Gold Caption"}},
                {"Game Play", "Canvas/Level Failed/Free Cash", "Canvas/Level Failed/Card", {"Canvas/Level Failed/Total Icon"}}};
  for (const auto& place : places) {
    // The same checks run for each place, so the trace adds the group's path to a failure message.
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
    // The amount sits on the outer object, while the button and WatchVideo are on its child. That
    // is why the second offer's path below goes one level deeper than the first.
    EXPECT_EQ(video->GetComponent<FreeCashLudraAd>()->Cash, kFreeCashVideo);
    GameObject* button = video->Find("Watch Video");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetComponent<Button>(), nullptr);
    EXPECT_NE(button->GetComponent<WatchVideo>(), nullptr);

    for (const char* offer : {"Free Cash Ad", "Free Cash Video/Watch Video"}) {
      const Rect r = OnScreen(engine, std::string(place.group) + "/" + offer);
      // Without a card the bounds are the full 1280 by 720 screen, the same size OnScreen measures
      // with.
      EXPECT_TRUE(Within(r, place.card ? OnScreen(engine, place.card) : Rect{0, 0, 1280, 720})) << offer;
      for (const std::string& other : place.clearOf) EXPECT_FALSE(Overlap(r, OnScreen(engine, other))) << offer << " covers " << other;
    }
  }
}

}  // namespace
}  // namespace kl::content
