/*
 * Checks how the settings panels, a level's control arrangement, the chase camera and the render
 * scale turn values in PlayerPrefs into visible state, and how the panels write choices back. A
 * typical test stores its values, builds the objects through a Make helper or a Level, and ticks a
 * frame so that the new components act on what is stored. It then reads toggles, rig slots or the
 * stored keys. Preferences, the mute state, the steering flags and the quality applier are reached
 * through static calls rather than through the scene, so the fixture and the looping tests put
 * them into a known state before relying on them.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/frontend/Dialogue.h"
#include "game/frontend/settings/CameraSettings.h"
#include "game/frontend/settings/DisplaySoundPage.h"
#include "game/frontend/settings/QualitySwitch.h"
#include "game/frontend/settings/SetControls.h"
#include "game/frontend/settings/SettingButtonTypeDialogue.h"
#include "game/frontend/settings/SettingDialogue.h"
#include "game/frontend/settings/SettingToggleTypeDialogue.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/SteeringFlags.h"
#include "tests/support/SceneTest.h"

namespace kl::test {
namespace {

// Derived from SceneTest, whose engine drives every frame here. Helpers return the behaviour under
// test and leave its panel in a member, because the behaviour sits on a separate object that stays
// active while the panel is hidden.
class Settings : public test::SceneTest {
 protected:
  Settings() {
    // The device is shared and tests here end with it muted, so both the constructor and the
    // destructor unmute it. Without this, a check for unmuted sound could depend on which test ran
    // before.
    SoundSource::Device().setMuted(false);
    // Index 0 is the one the Buttons row below pairs with both steering flags off.
    SteeringFlags::ChangeController(0);
    // Keeps the text in order and drops the level, so a test can compare the whole list of lines
    // at once.
    SetLogSink([this](LogLevel, std::string_view text) { logs.emplace_back(text); });
  }
  ~Settings() override {
    SoundSource::Device().setMuted(false);
    // The quality test installs a lambda that refers to a vector on its own stack. Clearing the
    // applier here keeps that lambda from being called after the vector is gone.
    QualitySwitch::SetApplier({});
  }
  void Frames(int n) {
    // Each tick is a twentieth of a second, so Frames(3) gives a closing panel 0.15 seconds.
    for (int i = 0; i < n; ++i) engine.Tick(0.05);
  }
  Toggle* MakeToggle(const char* name) { return GameObject::Create(name)->AddComponent<Toggle>(); }
  OnOffButton* MakeSwitch(const char* name) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<Image>();
    auto* b = o->AddComponent<OnOffButton>();
    b->OnImage = "on";
    b->OffImage = "off";
    return b;
  }
  // The panel starts inactive, as a designer leaves it; its behaviour lives elsewhere.
  GameObject* MakePanel() {
    GameObject* panel = GameObject::Create("Panel");
    panel->AddComponent<Dialogue>();
    panel->SetActive(false);
    return panel;
  }
  SettingDialogue* MakeSettingDialogue() {
    // Each call replaces the member, so after a second call the checks on it concern the newest
    // panel, while the earlier one is no longer reachable through it.
    panel = MakePanel();
    auto* s = GameObject::Create("Settings")->AddComponent<SettingDialogue>();
    // This behaviour holds the panel's Dialogue component, where the toggle and button variants
    // are given the panel object itself.
    s->dialogue = panel->GetComponent<Dialogue>();
    s->Tilt = MakeToggle("Tilt");
    s->Buttons = MakeToggle("Buttons");
    s->Steering = MakeToggle("Steering");
    s->soundButton = MakeSwitch("Sound");
    s->qualityButton = MakeSwitch("Quality");
    return s;
  }
  // Differs from the plain panel in having Arrow in place of Buttons and a pair of sound toggles
  // in place of a switch. Its choices are stored when SetControls is called.
  SettingToggleTypeDialogue* MakeToggleType() {
    panel = MakePanel();
    auto* s = GameObject::Create("Settings")->AddComponent<SettingToggleTypeDialogue>();
    s->SettingDialogueObj = panel;
    s->Tilt = MakeToggle("Tilt");
    s->Arrow = MakeToggle("Arrow");
    s->Steering = MakeToggle("Steering");
    s->SoundOn = MakeToggle("Sound On");
    s->SoundOff = MakeToggle("Sound Off");
    return s;
  }

  // The panel made last, by whichever helper ran; null until a test makes one.
  GameObject* panel = nullptr;
  std::vector<std::string> logs;
};

// The level's three control groups with their rig parts, as the gameplay scene has them.
struct Level {
  // Wires everything before a frame has run, and the tests look at the result after one tick. The
  // scheme must therefore be in PlayerPrefs before that tick. The rig's own slots stay empty here
  // except for gas, so a slot that is filled later shows what SetControls did.
  Level() {
    rig = GameObject::Create("Controls")->AddComponent<VehicleControlRig>();
    controls = GameObject::Create("Set Controls")->AddComponent<SetControls>();
    controls->mobileButton = rig;
    controls->SteeringControls = GameObject::Create("Steering Controls");
    controls->SteeringRace = Button("Steering Race");
    controls->SteeringBreak = Button("Steering Break");
    controls->SteeringWheel = GameObject::Create("Wheel")->AddComponent<RigSteeringWheel>();
    controls->TiltControls = GameObject::Create("Tilt Controls");
    controls->TiltRace = Button("Tilt Race");
    controls->TiltBreak = Button("Tilt Break");
    controls->ButtonControls = GameObject::Create("Button Controls");
    controls->ButtonRace = Button("Button Race");
    controls->ButtonBreak = Button("Button Break");
    controls->ButtonTurnLeft = Button("Left");
    controls->ButtonTurnRight = Button("Right");
    // The designer's own arrangement: every group shown, the scene's own slots.
    designerGas = Button("Designer Gas");
    // A button from none of the three groups, so finding it still in the slot proves that no
    // scheme replaced it.
    rig->gasButton = designerGas;
  }
  // Static so that a test can also make a button that belongs to no group, as the left button
  // check does.
  static RigButton* Button(const char* name) { return GameObject::Create(name)->AddComponent<RigButton>(); }
  // Gives one digit per group in the order Steering, Tilt, Buttons, so "010" means that tilt alone
  // is shown. Comparing the whole mask catches a group left on as well as one left off.
  std::string Groups() const {
    std::string mask;
    for (const auto& g : {controls->SteeringControls, controls->TiltControls, controls->ButtonControls})
      mask += g->activeSelf() ? '1' : '0';
    return mask;
  }
  VehicleControlRig* rig;
  SetControls* controls;
  RigButton* designerGas;
};

TEST_F(Settings, LevelArrangesItsControlsForTheStoredScheme) {
  // One stored scheme with everything it should lead to: the visible groups, the controller index
  // on the rig, and the two static steering flags.
  struct Case {
    const char* stored;
    const char* groups;  // Steering, Tilt, Buttons shown
    int index;
    bool tilt, wheel;
  };
  const Case cases[] = {
      {"Steering", "100", 2, false, true},
      {"Tilt", "010", 1, true, false},
      {"Buttons", "001", 0, false, false},
      // The other panels' arrows steer with the left and right buttons too.
      {"Arrow", "001", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Index 1 starts from 2, while 2 and 0 start from 1, so the starting index never equals the
    // expected one and the flags cannot pass just by being left alone.
    SteeringFlags::ChangeController(c.index == 1 ? 2 : 1);  // a different earlier choice
    PlayerPrefs::SetString("Controls", c.stored);
    // Built after the scheme is stored. Level has no destructor that removes its objects, so each
    // pass checks through its own level's pointers.
    Level level;
    Frames(1);
    EXPECT_EQ(level.Groups(), c.groups);
    EXPECT_EQ(level.rig->changeController(), c.index);
    EXPECT_EQ(SteeringFlags::tiltSteering, c.tilt);
    EXPECT_EQ(SteeringFlags::wheelSteering, c.wheel);
  }
}

TEST_F(Settings, EachSchemeFillsOnlyItsOwnRigSlots) {
  PlayerPrefs::SetString("Controls", "Steering");
  Level steering;
  RigButton* sceneLeft = Level::Button("Scene Left");
  // Placed by hand before the frame: the steering scheme has no left button, so it must leave this
  // one in its slot rather than clear it.
  steering.rig->leftButton = sceneLeft;
  Frames(1);
  EXPECT_EQ(steering.rig->gasButton.get(), steering.controls->SteeringRace.get());
  EXPECT_EQ(steering.rig->brakeButton.get(), steering.controls->SteeringBreak.get());
  EXPECT_EQ(steering.rig->steeringWheel.get(), steering.controls->SteeringWheel.get());
  EXPECT_EQ(steering.rig->leftButton.get(), sceneLeft);

  PlayerPrefs::SetString("Controls", "Tilt");
  Level tilt;
  Frames(1);
  EXPECT_EQ(tilt.rig->gasButton.get(), tilt.controls->TiltRace.get());
  EXPECT_EQ(tilt.rig->brakeButton.get(), tilt.controls->TiltBreak.get());
  // The level does have a wheel, but it is known only to SetControls. An empty slot on the rig
  // shows that the tilt scheme did not hand it over.
  EXPECT_EQ(tilt.rig->steeringWheel.get(), nullptr);

  PlayerPrefs::SetString("Controls", "Buttons");
  Level buttons;
  Frames(1);
  EXPECT_EQ(buttons.rig->gasButton.get(), buttons.controls->ButtonRace.get());
  EXPECT_EQ(buttons.rig->leftButton.get(), buttons.controls->ButtonTurnLeft.get());
  EXPECT_EQ(buttons.rig->rightButton.get(), buttons.controls->ButtonTurnRight.get());
}

TEST_F(Settings, NoOrUnknownSchemeLeavesTheLevelAsDesigned) {
  for (const char* stored : {"", "Joystick"}) {
    PlayerPrefs::SetString("Controls", stored);
    Level level;
    Frames(1);
    // All three groups are created active, so "111" means that none was switched off.
    EXPECT_EQ(level.Groups(), "111");
    EXPECT_EQ(level.rig->gasButton.get(), level.designerGas);
  }
}

TEST_F(Settings, FirstRunOpensThePanelShowingSoundOnAndQualityOff) {
  SettingDialogue* s = MakeSettingDialogue();
  Frames(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(s->soundButton->state);  // a new player hears the game
  EXPECT_FALSE(s->qualityButton->state);
  EXPECT_FALSE(s->Tilt->isOn() || s->Buttons->isOn() || s->Steering->isOn());
  // Showing sound as on is only a default for display. Opening the panel must not write it, or an
  // untouched setting would look like a choice the player made.
  EXPECT_FALSE(PlayerPrefs::HasKey("Sound"));
  EXPECT_FALSE(SoundSource::Device().muted());
}

TEST_F(Settings, PanelStaysClosedOnceChosenOrConfirmedAndShowsTheStoredChoice) {
  struct Case {
    const char* controls;
    int confirmed;
    bool opens;
    const char* toggleOn;  // "" for none
  };
  // The Tilt row has the confirmed flag at 0, so a stored scheme is enough by itself to keep the
  // panel shut. Arrow also counts as a choice, though this panel has no toggle to show it.
  const Case cases[] = {
      {"Tilt", 0, false, "Tilt"},
      {"Buttons", 1, false, "Buttons"},
      {"Arrow", 0, false, ""},
      {"", 1, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controls);
    PlayerPrefs::SetString("Controls", c.controls);
    PlayerPrefs::SetInt("ShowSettingDialogue", c.confirmed);
    SettingDialogue* s = MakeSettingDialogue();
    Frames(1);
    EXPECT_EQ(panel->activeSelf(), c.opens);
    // Joins the names of all toggles that are on, so two lit at once would give something like
    // "TiltSteering" and fail, which a check of the expected toggle alone would miss.
    std::string on;
    if (s->Tilt->isOn()) on += "Tilt";
    if (s->Buttons->isOn()) on += "Buttons";
    if (s->Steering->isOn()) on += "Steering";
    EXPECT_EQ(on, c.toggleOn);
  }
}

TEST_F(Settings, ClosingStoresTheFirstToggleOnAndSetsBothSteeringFlags) {
  struct Case {
    bool tilt, buttons, steering;
    const char* stored;
    bool tiltFlag, wheelFlag;
  };
  // The first two rows turn on two toggles at once to fix the order of precedence: Tilt wins over
  // Steering, and Buttons wins over Steering.
  const Case cases[] = {
      {true, false, true, "Tilt", true, false},
      {false, true, true, "Buttons", false, false},
      {false, false, true, "Steering", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Removes the scheme stored by the previous pass, which would otherwise preset a toggle and
    // keep the new panel from opening.
    PlayerPrefs::DeleteAll();
    // Both flags start on, so an expected false has to be written by the close. The Buttons row
    // needs both of them cleared.
    SteeringFlags::tiltSteering = SteeringFlags::wheelSteering = true;
    SettingDialogue* s = MakeSettingDialogue();
    Frames(1);
    // Set after the first frame, because that frame is when the panel sets its toggles from the
    // stored scheme.
    s->Tilt->setIsOn(c.tilt);
    s->Buttons->setIsOn(c.buttons);
    s->Steering->setIsOn(c.steering);
    s->HIdeDialogue();
    EXPECT_EQ(PlayerPrefs::GetString("Controls"), c.stored);
    EXPECT_EQ(PlayerPrefs::GetInt("ShowSettingDialogue"), 1);
    EXPECT_EQ(SteeringFlags::tiltSteering, c.tiltFlag);
    EXPECT_EQ(SteeringFlags::wheelSteering, c.wheelFlag);
    Frames(3);
    EXPECT_FALSE(panel->activeSelf());
  }
}

TEST_F(Settings, ClosingWithNoSchemeOnlyStopsThisPanelOpeningByItself) {
  SettingDialogue* s = MakeSettingDialogue();
  Frames(1);
  s->HIdeDialogue();
  // With no toggle on there is no scheme to store, so the key stays absent and other panels can
  // still tell that nothing was chosen.
  EXPECT_FALSE(PlayerPrefs::HasKey("Controls"));
  EXPECT_EQ(PlayerPrefs::GetInt("ShowSettingDialogue"), 1);
  MakeSettingDialogue();
  Frames(1);
  EXPECT_FALSE(panel->activeSelf());
  // The toggle panel still opens although the same confirmed flag is now 1, so for this variant
  // the flag does not stand in for a stored scheme.
  MakeToggleType();
  Frames(1);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Settings, SoundSwitchStoresAndMutesAtOnce) {
  SettingDialogue* s = MakeSettingDialogue();
  Frames(1);
  s->SoundOnOff();
  // The fallback of -1 tells a stored 0 apart from a missing key. No frame runs between the press
  // and these checks, so the store, the switch and the mute must all change within the call.
  EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 0);
  EXPECT_FALSE(s->soundButton->state);
  EXPECT_TRUE(SoundSource::Device().muted());
  s->SoundOnOff();
  EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
  EXPECT_TRUE(s->soundButton->state);
  EXPECT_FALSE(SoundSource::Device().muted());

  // A stored "off" holds from the next start.
  PlayerPrefs::SetInt("Sound", 0);
  // The device is unmuted at this point, so the mute checked below can only come from the new
  // panel reading the stored 0.
  MakeSettingDialogue();
  Frames(1);
  EXPECT_TRUE(SoundSource::Device().muted());
}

TEST_F(Settings, QualitySwitchPicksTheHigherLevelWhenOnAndHoldsAfterRestart) {
  std::vector<QualityLevel> applied;
  QualitySwitch::SetApplier([&](QualityLevel level) { applied.push_back(level); });
  SettingDialogue* s = MakeSettingDialogue();
  Frames(1);
  EXPECT_TRUE(applied.empty());  // nothing stored yet: the game's default stays
  s->QualityOnOff();
  EXPECT_EQ(PlayerPrefs::GetInt("Quality"), 1);
  EXPECT_TRUE(s->qualityButton->state);
  s->QualityOnOff();
  EXPECT_EQ(PlayerPrefs::GetInt("Quality", -1), 0);
  EXPECT_FALSE(s->qualityButton->state);
  // One entry per press, in order, shows that the level is applied with each press and not at the
  // next start.
  EXPECT_EQ(applied, (std::vector<QualityLevel>{QualityLevel::High, QualityLevel::Low}));

  PlayerPrefs::SetInt("Quality", 1);
  MakeSettingDialogue();
  Frames(1);
  // The last press left the level at Low, so High here must come from the new panel reading the
  // stored 1.
  EXPECT_EQ(QualitySwitch::qualityLevel(), QualityLevel::High);
}

TEST_F(Settings, ToggleTypeFirstRunConfirmKeepsSoundOnAndClosesThePanel) {
  SettingToggleTypeDialogue* s = MakeToggleType();
  Frames(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(s->SoundOn->isOn());
  // Confirms with no scheme toggle on: the scheme is skipped, but the sound choice shown by
  // default is now written as 1.
  s->SetControls();
  EXPECT_FALSE(PlayerPrefs::HasKey("Controls"));
  EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
  EXPECT_FALSE(SoundSource::Device().muted());
  EXPECT_EQ(PlayerPrefs::GetInt("ShowSettingDialogue"), 1);
  Frames(3);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Settings, ToggleTypeStoresSchemeInOrderAndSoundOff) {
  PlayerPrefs::SetString("Controls", "Arrow");
  PlayerPrefs::SetInt("Sound", 0);
  SettingToggleTypeDialogue* s = MakeToggleType();
  Frames(1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(s->Arrow->isOn());
  EXPECT_TRUE(s->SoundOff->isOn());
  // Arrow is already on from the stored scheme, so two scheme toggles are on when SetControls
  // runs.
  s->Steering->setIsOn(true);
  s->SetControls();
  EXPECT_EQ(PlayerPrefs::GetString("Controls"), "Arrow");  // Arrow is tested before Steering
  EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 0);
  EXPECT_TRUE(SoundSource::Device().muted());
  // Now all three are on, and Tilt is stored. Together with the check above, this gives the order
  // Tilt, Arrow, Steering.
  s->Tilt->setIsOn(true);
  s->SetControls();
  EXPECT_EQ(PlayerPrefs::GetString("Controls"), "Tilt");
}

TEST_F(Settings, ToggleTypeHandlersOnlyLog) {
  SettingToggleTypeDialogue* s = MakeToggleType();
  s->SelectSteering();
  s->SelectArrow();
  s->SelectTilt();
  s->SelectJoyStick();
  s->SoundON();
  s->SoundOFF();
  EXPECT_EQ(logs, (std::vector<std::string>{"Steering Selected", "Arrow Selected", "Tilt Selected",
                                            "Steering Selected", "Sound is ON", "Sound is OFF"}));
  // The handlers log and store nothing; in this variant a scheme is written by SetControls.
  EXPECT_FALSE(PlayerPrefs::HasKey("Controls"));
}

TEST_F(Settings, ButtonTypeOpensWhileNoSchemeAndStoresAtOnce) {
  panel = MakePanel();
  auto* s = GameObject::Create("Settings")->AddComponent<SettingButtonTypeDialogue>();
  s->SettingDialogueObj = panel;
  Frames(1);
  EXPECT_TRUE(panel->activeSelf());
  // Each press overwrites the stored scheme directly, with no confirming step and no frame needed.
  s->SelectArrow();
  EXPECT_EQ(PlayerPrefs::GetString("Controls"), "Arrow");
  s->SelectTilt();
  EXPECT_EQ(PlayerPrefs::GetString("Controls"), "Tilt");
  s->SelectSteering();
  EXPECT_EQ(PlayerPrefs::GetString("Controls"), "Steering");
  EXPECT_EQ(logs, (std::vector<std::string>{"Arrow Selected", "Tilt Selected", "Steering Selected"}));
  Frames(5);
  EXPECT_TRUE(panel->activeSelf());  // choosing does not close it
}

}  // namespace
}  // namespace kl::test

namespace kl::test {
namespace {

// The stored view and field of view of the vehicle followed; anything else (walking)
// goes back to the plain near view.
TEST_F(Settings, TheChaseCameraTakesEachVehiclesStoredView) {
  // The key carries the object's name without its space, so "Vehicle 2" finds this entry. "Vehicle
  // 2 Driver" must not match it, though it begins the same way.
  PlayerPrefs::SetString("Camera.Vehicle2", "high");
  // An offset added to the chosen view's own field of view, not a replacement for it.
  PlayerPrefs::SetInt("Camera.Vehicle2.Fov", 10);
  PlayerPrefs::SetString("Camera.Vehicle3", "sideways");  // unknown: near
  GameObject* two = GameObject::Create("Vehicle 2");
  GameObject* three = GameObject::Create("Vehicle 3");
  GameObject* walker = GameObject::Create("Vehicle 2 Driver");
  auto* cam = GameObject::Create("Cam")->AddComponent<ChaseCamera>();
  // Hooked up before a target is set, so that the first vehicle already goes through it.
  cam->onNewTarget = CameraSettings::ApplyTo;
  // The order matters. Vehicle 2 comes back after vehicle 3 to show that its view is restored, and
  // the walker follows a high view to show that it does not inherit that view or its added 10.
  struct Case {
    GameObject* target;
    int view;
    float fov;
  } cases[] = {
      {two, ChaseCamera::kHigh, cam->views[ChaseCamera::kHigh].fov + 10},
      {three, ChaseCamera::kNear, cam->views[ChaseCamera::kNear].fov},
      {two, ChaseCamera::kHigh, cam->views[ChaseCamera::kHigh].fov + 10},
      {walker, ChaseCamera::kNear, cam->views[ChaseCamera::kNear].fov},
  };
  for (const Case& c : cases) {
    cam->target = c.target;
    Frames(1);
    EXPECT_EQ(cam->viewIndex(), c.view) << c.target->name();
    EXPECT_FLOAT_EQ(cam->fov(), c.fov) << c.target->name();
  }
  // The target is still the walker, whose view is near, so one step gives kNear + 1. It must
  // survive the next frame, since the target has not changed and the stored view is not applied
  // again.
  cam->ChangeCamera();  // the camera button still steps on from the stored view
  Frames(1);
  EXPECT_EQ(cam->viewIndex(), ChaseCamera::kNear + 1);
}

}  // namespace
}  // namespace kl::test

namespace kl::test {
namespace {

// The stored render scale is read held to 50-100 % (none stored is 100); the page steps
// it by ten within that range and shows what is stored.
TEST_F(Settings, RenderScaleIsHeldToItsRangeAndStepsByTen) {
  struct Case {
    std::optional<int> stored;
    int read;
  };
  // Values outside the range move to the nearer end: 20 and -5 read as 50, and 250 reads as 100.
  for (Case c : {Case{{}, 100}, Case{70, 70}, Case{20, 50}, Case{250, 100}, Case{-5, 50}}) {
    if (c.stored) PlayerPrefs::SetInt("Display.RenderScale", *c.stored);
    else PlayerPrefs::DeleteKey("Display.RenderScale");
    EXPECT_EQ(DisplaySoundPage::RenderScale(), c.read) << c.stored.value_or(-1);
  }

  // The loop above leaves -5 stored, which reads as 50, and a step down from there would stay at
  // 50. With the key gone the steps start from 100.
  PlayerPrefs::DeleteKey("Display.RenderScale");
  auto* page = GameObject::Create("Display")->AddComponent<DisplaySoundPage>();
  page->renderScale = GameObject::Create("Value")->AddComponent<Text>();
  struct Step {
    int steps, stored;
    const char* shown;
  };
  // The steps build on each other: 100 to 90, then nine down would be 0 and is held at 50. One up
  // gives 60, which shows that the held value was stored, and ten more would be 160 and is held at
  // 100.
  for (Step s : {Step{-1, 90, "90 %"}, Step{-9, 50, "50 %"}, Step{1, 60, "60 %"}, Step{10, 100, "100 %"}}) {
    page->StepRenderScale(s.steps);
    EXPECT_EQ(PlayerPrefs::GetInt("Display.RenderScale"), s.stored) << s.steps;
    EXPECT_EQ(page->renderScale.get()->text(), s.shown) << s.steps;
  }
}

}  // namespace
}  // namespace kl::test
