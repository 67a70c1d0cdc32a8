/*
 * Plays the splash, menu, loading and level scenes in a real engine and checks what the player
 * would see, hear about and have stored. A test puts choices into PlayerPrefs, loads a scene by
 * name, then works it through buttons, toggles, fields or keys, running frames in between so that
 * the scripts can react. Checks read the scene's objects by path, the stored preferences, and the
 * trace and log lines that the fixture collects. Preferences, key state and steering flags are
 * reached through static calls, outside the scene, so a test sets them before the load that is to
 * use them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/gameplay/GamePlayScene.h"
#include "content/menu/MenuScene.h"
#include "content/scenes/Scenes.h"
#include "content/splash/SplashScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/SteeringFlags.h"
#include "platform/vehicle/VehicleControlRig.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

// The game's real scenes with an in-memory store, input fed each frame.
class Menu : public test::SceneTest {
 protected:
  // The 0 given to setenv leaves an audio driver already chosen in the environment as it is.
  Menu() {
    // Levels play their engine sound from the first frame: a machine without a sound
    // card must not turn that into a log line the tests below count.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SetTraceSink([this](std::string_view kind, std::string_view text) {
      if (kind == "event") events.emplace_back(text);
    });
    SetLogSink([this](LogLevel, std::string_view text) {
      // The shipped promo address is empty: every run's catalogue load says so, by design.
      if (text != "External file url is null or empty") logs.emplace_back(text);
    });
    engine.SetInputHook([this] { InputState::Main().BeginFrame(engine.unscaledDeltaTime()); });
    RegisterScenes(engine, {});
  }
  // Loads by name as a button would, and lets the scene start.
  void Go(std::string_view scene) {
    engine.LoadScene(scene);
    Frame(2);
  }
  // A missing path is reported here and null is still returned, because a fatal assertion cannot
  // be used in a function that returns a value. Callers that chain a call onto the result need the
  // object to exist.
  GameObject* At(const char* path) {
    GameObject* o = engine.FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // Also fails when the button refuses the click. The fatal assertion leaves only this helper, so
  // the calling test carries on.
  void Click(const char* path) { ASSERT_TRUE(At(path)->GetComponent<Button>()->Click()) << path; }
  // Press and release each get a frame of their own, so a second call counts as a new press.
  void PressReturn() {
    InputState::Main().PressKey("return");
    Frame();
    InputState::Main().ReleaseKey("return");
    Frame();
  }

  std::vector<std::string> events;  // analytics events, as traced
  std::vector<std::string> logs;
};

TEST_F(Menu, SplashLoadsTheMenuBehindASliderThatShowsFullBeforeTheSwitch) {
  engine.LoadSceneImmediately(kFirstScene);
  ASSERT_EQ(engine.activeSceneName(), "Splash");
  // One slider value for each frame drawn while the splash is the active scene.
  std::vector<float> drawn;
  Ref<Slider> slider = At("Canvas/Loading/Slider")->GetComponent<Slider>();
  engine.SetDrawHook([&] {
    if (engine.activeSceneName() == "Splash") drawn.push_back(slider->value());
  });
  // At most 120 frames, two seconds, so a splash that never ends fails the next check instead of
  // hanging.
  for (int i = 0; i < 120 && engine.activeSceneName() == "Splash"; ++i) Frame();
  // The hook refers to locals of this test and must not outlive them.
  engine.SetDrawHook({});
  ASSERT_EQ(engine.activeSceneName(), "Selection");
  ASSERT_GE(drawn.size(), 6u);  // a tenth of a second at 60 frames a second, then the full frame
  EXPECT_EQ(drawn.front(), 0);
  EXPECT_EQ(drawn.back(), 1);
  EXPECT_LT(drawn[drawn.size() - 2], 1);  // full for its last frame only
  Frame();
  EXPECT_TRUE(Active("Canvas/Main Menu"));
  EXPECT_EQ(TextOf("Canvas/Main Menu/Player Name"), "Tavvi");
  // The whole list is compared, so a repeated event would fail too.
  EXPECT_EQ(events, std::vector<std::string>{"Main Menu"});
}

TEST_F(Menu, FirstRunOpensSettingsAndTheChosenTiltDrivesTheNextLevel) {
  Go(kMenuScene);
  ASSERT_TRUE(Active("Canvas/Settings Panel"));
  At("Canvas/Settings Panel/Tilt")->GetComponent<Toggle>()->setIsOn(true);
  Click("Canvas/Settings Panel/Close");
  // Checked before any further frame: closing the panel stores the choice at once, while the panel
  // itself is given ten frames to go.
  EXPECT_EQ(PlayerPrefs::GetString("Controls"), "Tilt");
  EXPECT_EQ(PlayerPrefs::GetInt("ShowSettingDialogue"), 1);
  Frame(10);
  EXPECT_FALSE(Active("Canvas/Settings Panel"));

  // The next visit keeps it closed and shows the choice.
  Go(kMenuScene);
  EXPECT_FALSE(Active("Canvas/Settings Panel"));
  EXPECT_TRUE(At("Canvas/Settings Panel/Tilt")->GetComponent<Toggle>()->isOn());

  PlayerPrefs::SetInt("Level", 1);
  PlayerPrefs::SetInt("Vehicle", 1);
  // Starts from another scheme, so the 1 expected below can only come from the level applying the
  // stored "Tilt".
  SteeringFlags::ChangeController(2);
  Go(kGamePlayScene);
  EXPECT_TRUE(Active("Canvas/Vehicle Controls/Tilt Controls"));
  EXPECT_FALSE(Active("Canvas/Vehicle Controls/Steering Controls"));
  EXPECT_FALSE(Active("Canvas/Vehicle Controls/Button Controls"));
  auto* rig = At("Canvas/Vehicle Controls")->GetComponent<VehicleControlRig>();
  EXPECT_EQ(rig->changeController(), 1);
  EXPECT_TRUE(SteeringFlags::tiltSteering);
  EXPECT_FALSE(SteeringFlags::wheelSteering);
  EXPECT_EQ(rig->gasButton->gameObject(), At("Canvas/Vehicle Controls/Tilt Controls/Race"));
}

TEST_F(Menu, LevelWithoutAChosenSchemeDrivesWithTheButtons) {
  PlayerPrefs::SetInt("Level", 1);
  PlayerPrefs::SetInt("Vehicle", 1);
  Go(kGamePlayScene);
  EXPECT_TRUE(Active("Canvas/Vehicle Controls/Button Controls"));
  EXPECT_FALSE(Active("Canvas/Vehicle Controls/Tilt Controls"));
  auto* rig = At("Canvas/Vehicle Controls")->GetComponent<VehicleControlRig>();
  // The rig must be wired to the visible group's own button, not merely show the group.
  EXPECT_EQ(rig->leftButton->gameObject(), At("Canvas/Vehicle Controls/Button Controls/Left"));
}

TEST_F(Menu, DefaultNameOnlyFillsAGapAndATypedNameSurvivesTheNextVisit) {
  Go(kMenuScene);
  EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Tavvi");
  Click("Canvas/Main Menu/Name");
  ASSERT_TRUE(Active("Canvas/Player Name Panel"));
  // The spaces at both ends would reveal trimming.
  At("Canvas/Player Name Panel/Name Field")->GetComponent<InputField>()->setText(" Ada ");
  Click("Canvas/Player Name Panel/OK");
  EXPECT_EQ(TextOf("Canvas/Main Menu/Player Name"), " Ada ");  // at once, exactly as typed
  EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), " Ada ");

  // Both names open the menu, and each visit is a chance for the default name to overwrite the
  // typed one.
  for (std::string_view scene : {kMenuScene, kMainMenuScene}) {
    Go(scene);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), " Ada ");
    EXPECT_EQ(TextOf("Canvas/Main Menu/Player Name"), " Ada ");
    EXPECT_FALSE(Active("Canvas/Player Name Panel"));
  }
}

TEST_F(Menu, PlayAndReturnBothLeadToTheGarageOnlyFromTheMainMenu) {
  PlayerPrefs::SetString("Controls", "Steering");  // keeps the settings panel closed
  Go(kMenuScene);
  Click("Canvas/Main Menu/Play");
  EXPECT_FALSE(Active("Canvas/Main Menu"));
  EXPECT_TRUE(Active("Canvas/Vehicle Selection"));

  Go(kMenuScene);
  PressReturn();
  EXPECT_FALSE(Active("Canvas/Main Menu"));
  EXPECT_TRUE(Active("Canvas/Vehicle Selection"));
  // With the main menu gone, Return does nothing more.
  At("Canvas/Vehicle Selection")->SetActive(false);
  // The garage was hidden by hand just before, so if this press opened it again the last check
  // would notice.
  PressReturn();
  EXPECT_FALSE(Active("Canvas/Main Menu"));
  EXPECT_FALSE(Active("Canvas/Vehicle Selection"));
}

TEST_F(Menu, PromoButtonsWithoutAReadyAppStayUnseenAndOutOfReach) {
  PlayerPrefs::SetString("Controls", "Steering");
  Go(kMenuScene);
  Frame(4 * 60);  // past the promo buttons' three-second look-up
  for (const char* path : {"Canvas/Main Menu/Promo App 1", "Canvas/Main Menu/Promo App 3"}) {
    GameObject* promo = At(path);
    ASSERT_NE(promo, nullptr);
    // The object stays in the scene: zero alpha hides it, and the button is switched off
    // separately.
    EXPECT_EQ(promo->GetComponent<Image>()->color().a, 0.0f) << path;
    EXPECT_FALSE(promo->GetComponent<Button>()->interactable()) << path;
  }
}

TEST_F(Menu, EverySceneNameTheGameLoadsLeadsToARealScene) {
  PlayerPrefs::SetInt("Level", 1);
  PlayerPrefs::SetInt("Vehicle", 1);
  struct Case {
    std::string_view name;
    const char* shows;  // an object the scene must hold
  };
  // The loading screen comes last because the loop after the cases carries on from it.
  const Case cases[] = {
      {kMenuScene, "Canvas/Main Menu"},
      {kMainMenuScene, "Canvas/Main Menu"},
      {kGamePlayScene, "Game Manager"},
      {kGamePlayLoadingScene, "Loading"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Go(c.name);
    EXPECT_EQ(engine.activeSceneName(), c.name);
    EXPECT_TRUE(Active(c.shows));
  }
  // The loading screen goes on into the level.
  for (int i = 0; i < 600 && engine.activeSceneName() != kGamePlayScene; ++i) Frame();
  // Fails if 600 frames, ten seconds, were not enough to reach the level.
  EXPECT_EQ(engine.activeSceneName(), kGamePlayScene);
  // Covers every load above, and names each unexpected line in its own failure.
  for (auto& l : logs) ADD_FAILURE() << l;
}

TEST_F(Menu, UnknownSceneNameIsLoggedAndNothingChanges) {
  Go(kMenuScene);
  Go("Nowhere");
  EXPECT_EQ(engine.activeSceneName(), kMenuScene);
  EXPECT_TRUE(Active("Canvas/Main Menu"));
  // Exactly one line: the menu's own load logged nothing, and the bad name is reported once, not
  // on each frame.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("Nowhere"), std::string::npos);
}

}  // namespace
}  // namespace kl::content
