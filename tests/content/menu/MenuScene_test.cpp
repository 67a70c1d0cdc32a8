#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/menu/MenuScene.h"
#include "content/scenes/Scenes.h"
#include "game/frontend/dialogues/ExitDialogue.h"
#include "game/ads/ids/GlobalIds.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"  // EventSystem holds handles to these
#include "platform/ui/Selectable.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

// The real menu scene with the simulated ad network, keys fed through the input hook
// the way the program feeds them: the interface first, then the screens.
class MenuDialogues : public test::SceneTest {
 protected:
  MenuDialogues() {
    InputState::Main().Reset();
    ads::AdServices::Install(&network.AdMob(), &network.SecondNetwork());
    SetTraceSink([this](std::string_view kind, std::string_view text) {
      if (kind == "ad") adLines.emplace_back(text);
      if (kind == "url") urls.emplace_back(text);
    });
    SetTraceEnabled(true);
    engine.SetInputHook([this] {
      InputState::Main().BeginFrame(engine.unscaledDeltaTime());
      network.Advance(engine.unscaledDeltaTime());
      events.Process(InputState::Main());
    });
    RegisterScenes(engine, {});
  }
  ~MenuDialogues() override {
    SetTraceEnabled(false);
    SetTraceSink({});
    ads::AdServices::Clear();
    InputState::Main().Reset();
  }
  void Open() {
    PlayerPrefs::SetString("Controls", "Buttons");  // not a first run: no settings panel of its own
    engine.LoadSceneImmediately(kMenuScene);
    Frame(2);
  }
  void Click(const char* path) {
    GameObject* o = engine.FindPath(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path;
    o->GetComponent<Button>()->Click();
  }
  int InterstitialRequests() const {
    int n = 0;
    // One line per request; its outcome ("... failed ...") comes on a line of its own.
    for (const auto& line : adLines) n += line.rfind("second-network show ", 0) == 0 && line.find(" failed") == std::string::npos;
    return n;
  }

  ads::SimulatedAdNetwork network;
  ui::EventSystem events{engine};
  std::vector<std::string> adLines, urls;
};

TEST_F(MenuDialogues, HoldingBackOpensTheExitPanelOnceWithOneAdvertAndBackAgainClosesIt) {
  Open();
  const int before = InterstitialRequests();
  InputState::Main().PressKey("escape");
  Frame(10);  // held for ten frames
  EXPECT_TRUE(Active("Canvas/Exit Panel"));
  EXPECT_EQ(InterstitialRequests(), before + 1);
  InputState::Main().ReleaseKey("escape");
  Frame();
  InputState::Main().PressKey("escape");  // a second press closes the dialog, asks nothing
  Frame(10);
  EXPECT_FALSE(Active("Canvas/Exit Panel"));
  EXPECT_EQ(InterstitialRequests(), before + 1);
  InputState::Main().ReleaseKey("escape");

  // A press outside the open panel reaches nothing behind it.
  engine.FindPath("Canvas/Main Menu")->GetComponent<ExitDialogue>()->ShowExitDialogue();
  Frame();
  events.Tap({640, 418});  // where Play is, under the scrim
  Frame(2);
  EXPECT_TRUE(Active("Canvas/Main Menu"));
  EXPECT_FALSE(Active("Canvas/Vehicle Selection"));
  Click("Canvas/Exit Panel/Yes");
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuDialogues, RateUsOpensFromLevelFourUntilRatedAndEmptyLinksOpenNothing) {
  struct Case {
    int level, rated;
    bool opens;
  } cases[] = {{3, 0, false}, {4, 0, true}, {9, 0, true}, {4, 1, false}};
  for (const Case& c : cases) {
    PlayerPrefs::SetInt("Level", c.level);
    PlayerPrefs::SetInt("RateUs", c.rated);
    Open();
    EXPECT_EQ(Active("Canvas/Rate Us Panel"), c.opens) << c.level << " " << c.rated;
  }

  PlayerPrefs::SetInt("Level", 4);
  PlayerPrefs::SetInt("RateUs", 0);
  Open();
  Click("Canvas/Rate Us Panel/Not Now");  // nothing stored: it asks again next time
  EXPECT_FALSE(Active("Canvas/Rate Us Panel"));
  Open();
  ASSERT_TRUE(Active("Canvas/Rate Us Panel"));

  urls.clear();
  GlobalIds::moreGamesUrl = "https://example.org/games";
  Click("Canvas/Rate Us Panel/More Games");
  Click("Canvas/Rate Us Panel/Rate");  // the shipped rate link is empty
  EXPECT_EQ(urls, (std::vector<std::string>{"https://example.org/games", ""}));
  EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), 1);  // stored all the same
  EXPECT_TRUE(Active("Canvas/Rate Us Panel"));  // rating does not close it
  GlobalIds::moreGamesUrl.clear();
  Open();
  EXPECT_FALSE(Active("Canvas/Rate Us Panel"));
}

}  // namespace
}  // namespace kl::content

namespace kl::content {
namespace {

TEST_F(MenuDialogues, BackFromTheGarageGoesToTheMenuWithoutAlsoAskingToQuit) {
  Open();
  Click("Canvas/Main Menu/Play");
  Frame(2);
  ASSERT_TRUE(Active("Canvas/Vehicle Selection"));
  InputState::Main().PressKey("escape");
  Frame(3);
  EXPECT_TRUE(Active("Canvas/Main Menu"));
  EXPECT_FALSE(Active("Canvas/Vehicle Selection"));
  EXPECT_FALSE(Active("Canvas/Exit Panel"));
  InputState::Main().ReleaseKey("escape");
}

}  // namespace
}  // namespace kl::content

namespace kl::content {
namespace {

// The world panel is a dialog like the others: the back key closes it (and does not
// go on to the exit panel and its advert), and presses around it reach nothing behind.
TEST_F(MenuDialogues, TheWorldPanelTakesTheBackKeyAndThePressesAroundIt) {
  Open();
  Click("Canvas/Main Menu/World");
  Frame(2);
  ASSERT_TRUE(Active("Canvas/Mode Panel"));
  events.Tap({640, 680});  // the bottom edge, outside the panel, over the menu's road
  Frame(2);
  EXPECT_TRUE(Active("Canvas/Mode Panel"));
  const int before = InterstitialRequests();
  InputState::Main().PressKey("escape");
  Frame(20);
  InputState::Main().ReleaseKey("escape");
  Frame();
  EXPECT_FALSE(Active("Canvas/Mode Panel"));
  EXPECT_FALSE(Active("Canvas/Exit Panel"));
  EXPECT_EQ(InterstitialRequests(), before);
}

}  // namespace
}  // namespace kl::content
