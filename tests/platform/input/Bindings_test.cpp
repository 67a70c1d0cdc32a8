#include "platform/input/Bindings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/input/InputSdl.h"
#include "platform/input/InputState.h"

namespace kl::test {
namespace {

constexpr float kFrame = 0.1f;

Bindings Stored(std::map<std::string, std::string> prefs) {
  return Bindings::Load([&](const std::string& key) -> std::optional<std::string> {
    auto it = prefs.find(key);
    if (it == prefs.end()) return std::nullopt;
    return it->second;
  });
}

TEST(Bindings, AStoredKeyReplacesBothDefaultKeysUnlessASecondIsStored) {
  struct Case {
    std::map<std::string, std::string> prefs;
    Binding accelerate;
  } cases[] = {
      {{}, {"up", "w", "pad righttrigger"}},
      {{{"Bind.Accelerate", "i"}}, {"i", "", "pad righttrigger"}},
      {{{"Bind.Accelerate", "i"}, {"Bind.Accelerate.Alt", "k"}}, {"i", "k", "pad righttrigger"}},
      {{{"Bind.Accelerate.Alt", "k"}}, {"up", "k", "pad righttrigger"}},
      {{{"Bind.Accelerate.Pad", "pad a"}}, {"up", "w", "pad a"}},
  };
  for (const Case& c : cases) {
    const Binding b = Stored(c.prefs).Of("Accelerate");
    EXPECT_EQ(b.key, c.accelerate.key);
    EXPECT_EQ(b.alt, c.accelerate.alt);
    EXPECT_EQ(b.pad, c.accelerate.pad);
  }
}

TEST(Bindings, ConflictsAreWithinAGroupOrWithPause) {
  EXPECT_TRUE(Bindings::Defaults().Conflicts().empty());  // walking shares the driving keys
  Bindings b = Bindings::Defaults();
  b.Set("Camera", {"w", "", "pad y"});
  b.Set("Pause", {"i", "", "pad dpup"});
  b.Set("WalkBack", {"c", "", ""});  // walking: not at the same time as the camera
  const auto conflicts = b.Conflicts();
  ASSERT_EQ(conflicts.size(), 2u);
  EXPECT_EQ(conflicts[0].input, "w");
  EXPECT_EQ(conflicts[0].first, "Accelerate");
  EXPECT_EQ(conflicts[0].second, "Camera");
  EXPECT_EQ(conflicts[1].input, "pad dpup");
  EXPECT_EQ(conflicts[1].first, "Pause");
  EXPECT_EQ(conflicts[1].second, "WalkForward");
}

TEST(Bindings, OnFootMovesFollowTheDrivingKeysUnlessBoundThemselves) {
  EXPECT_EQ(Stored({{"Bind.Left", "j"}}).Of("WalkLeft").key, "j");
  EXPECT_EQ(Stored({{"Bind.Left", "j"}}).Of("WalkLeft").alt, "");
  EXPECT_EQ(Stored({{"Bind.Left", "j"}, {"Bind.WalkLeft", "u"}}).Of("WalkLeft").key, "u");
  EXPECT_EQ(Stored({}).Of("WalkLeft").pad, "pad dpleft");
  EXPECT_EQ(Stored({{"Bind.Accelerate.Pad", "pad a"}}).Of("WalkForward").pad, "pad a");
}

// Walking shares the car's axis, so the old key must be gone from both.
TEST(Bindings, AReboundPedalDrivesTheAxisAndTheOldKeyNoLonger) {
  InputState s;
  s.SetBindings(Stored({{"Bind.Accelerate", "i"}}));
  s.PressKey("up");
  s.PressKey("w");
  s.BeginFrame(kFrame);
  EXPECT_EQ(s.AxisRaw("Vertical"), 0);
  EXPECT_TRUE(s.Key("up"));  // the menus still see the key itself
  s.PressKey("i");
  s.BeginFrame(kFrame);
  EXPECT_EQ(s.AxisRaw("Vertical"), 1);
}

TEST(Bindings, TogglePedalsLatchUntilTheNextPressOfEither) {
  InputState s;
  s.SetControlOptions({.togglePedals = true});
  s.PressKey("up");
  s.ReleaseKey("up");
  s.BeginFrame(kFrame);
  s.BeginFrame(kFrame);
  EXPECT_EQ(s.AxisRaw("Vertical"), 1);  // released, still on
  s.PressKey("down");
  s.BeginFrame(kFrame);
  EXPECT_EQ(s.AxisRaw("Vertical"), -1);  // the brake takes over
  s.ReleaseKey("down");
  s.BeginFrame(kFrame);
  s.PressKey("down");
  s.BeginFrame(kFrame);
  EXPECT_EQ(s.AxisRaw("Vertical"), 0);  // pressed again: off
}

TEST(Bindings, SteeringSensitivityScalesTheKeyboardRate) {
  for (float sensitivity : {0.5f, 1.0f, 2.0f}) {
    InputState s;
    s.SetControlOptions({.steerSensitivity = sensitivity});
    s.PressKey("right");
    s.BeginFrame(kFrame);
    EXPECT_NEAR(s.Axis("Horizontal"), 0.3f * sensitivity, 1e-5) << sensitivity;
  }
}

// Keys are bound by position: on AZERTY the key where QWERTY has W reads "z" for the
// menus and accelerates; the key labelled W (QWERTY's Z position) does not.
TEST(Bindings, SdlKeysMatchBindingsByPosition) {
  InputState s;
  InputSdl sdl{s};
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_z;
  e.key.keysym.scancode = SDL_SCANCODE_W;
  sdl.Handle(e);
  s.BeginFrame(kFrame);
  EXPECT_TRUE(s.Key("z"));
  EXPECT_TRUE(s.Action("Accelerate"));
  e.type = SDL_KEYUP;
  sdl.Handle(e);
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_w;
  e.key.keysym.scancode = SDL_SCANCODE_Z;
  sdl.Handle(e);
  s.BeginFrame(kFrame);
  EXPECT_TRUE(s.Key("w"));
  EXPECT_FALSE(s.Action("Accelerate"));
}

TEST(Bindings, PadButtonsAreBoundByNameAndTheDeadZoneIsAnOption) {
  InputState s;
  InputSdl sdl{s};
  Bindings b = Bindings::Defaults();
  b.Set("Camera", {"c", "", "pad a"});
  s.SetBindings(b);
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.which = 1;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  sdl.Handle(e);
  e.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  sdl.Handle(e);
  s.BeginFrame(kFrame);
  EXPECT_TRUE(s.ActionDown("Camera"));
  EXPECT_TRUE(s.KeyDown("return"));  // A still confirms in the menus
  b.Set("Camera", {"c", "", "pad x"});
  s.SetBindings(b);
  EXPECT_FALSE(s.Action("Camera"));  // Y was the old button

  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 1;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  axis.caxis.value = 13000;  // about 0.4 of full travel
  sdl.Handle(axis);
  EXPECT_GT(s.AxisRaw("Horizontal"), 0);
  s.SetControlOptions({.deadZone = 0.5f});
  sdl.Handle(axis);
  EXPECT_EQ(s.AxisRaw("Horizontal"), 0);
}

}  // namespace
}  // namespace kl::test

namespace kl::test {
namespace {

// On a screen scaled 2x (or 1.5x) SDL reports the mouse in window points while the game
// draws in pixels: a click must land on the pixel under the pointer.
TEST(HighDpi, MousePointsBecomeDrawablePixels) {
  for (float scale : {1.0f, 1.5f, 2.0f}) {
    InputState s;
    InputSdl sdl{s};
    sdl.SetPointScale(scale, scale);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640;
    e.button.y = 100;
    sdl.Handle(e);
    EXPECT_EQ(s.mousePosition().x, 640 * scale);
    EXPECT_EQ(s.mousePosition().y, 100 * scale);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 20;
    sdl.Handle(e);
    EXPECT_EQ(s.mousePosition().x, 10 * scale);
  }
}

}  // namespace
}  // namespace kl::test
