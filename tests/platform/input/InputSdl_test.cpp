/*
 * Hand-built SDL events go into an InputSdl, and the results are read back from the InputState it
 * was built over, so the tests need no window or device. The builders zero the whole event and
 * then set just the fields a test depends on. Key, button and touch changes are checked after
 * state.BeginFrame(), which turns queued input into the state of a frame. Raw controller axes and
 * acceleration are read straight after Handle().
 */
#include "platform/input/InputSdl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/input/InputState.h"

namespace kl::test {
namespace {

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

// A which of 0 stands for an ordinary mouse; SDL puts SDL_TOUCH_MOUSEID there when it makes up a
// mouse event from a touch.
SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// SDL reports finger positions as fractions of the window from 0 to 1, so the pixel result depends
// on SetScreenSize().
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Sticks span -32768 to 32767 and triggers 0 to 32767. The event stores the axis as a Uint8, hence
// the cast.
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

SDL_Event PadButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

class SdlTranslation : public ::testing::Test {
 protected:
  // Must stay above sdl: members are built in declaration order and destroyed in reverse, so the
  // state exists before sdl binds to it and outlives it.
  InputState state;
  InputSdl sdl{state};
};

TEST_F(SdlTranslation, KeyNamesAreSdlNamesInLowerCase) {
  const std::pair<SDL_Keycode, const char*> cases[] = {
      {SDLK_LEFT, "left"},     {SDLK_RIGHT, "right"},   {SDLK_UP, "up"},         {SDLK_DOWN, "down"},
      {SDLK_a, "a"},           {SDLK_z, "z"},           {SDLK_7, "7"},           {SDLK_SPACE, "space"},
      {SDLK_RETURN, "return"}, {SDLK_KP_ENTER, "return"}, {SDLK_ESCAPE, "escape"}, {SDLK_F3, "f3"},
      {SDLK_BACKSPACE, "backspace"}, {SDLK_LSHIFT, "left shift"},
  };
  // The keypad's Enter is the exception to the lower-casing rule: SDL calls it "Keypad Enter", but
  // it has to read as "return" so that either key confirms.
  for (auto [key, name] : cases) EXPECT_EQ(InputSdl::KeyName(key), name) << key;
}

TEST_F(SdlTranslation, KeysPressAndReleaseAndRepeatsAreIgnored) {
  EXPECT_TRUE(sdl.Handle(Key(SDL_KEYDOWN, SDLK_LEFT)));
  state.BeginFrame(0.1f);
  EXPECT_TRUE(state.KeyDown("left"));
  EXPECT_FLOAT_EQ(state.AxisRaw("Horizontal"), -1);
  // The release and the repeat fall in the same frame. If the repeat were queued as a press, the
  // key would still read as held after BeginFrame().
  sdl.Handle(Key(SDL_KEYUP, SDLK_LEFT));
  sdl.Handle(Key(SDL_KEYDOWN, SDLK_LEFT, 1));  // auto-repeat after the release must not re-press
  state.BeginFrame(0.1f);
  EXPECT_TRUE(state.KeyUp("left"));
  EXPECT_FALSE(state.Key("left"));

  // Typed text comes as its own UTF-8 event, apart from the key events. A letter outside ASCII
  // shows that several bytes pass through whole.
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "é");
  sdl.Handle(text);
  state.BeginFrame(0.1f);
  EXPECT_EQ(state.inputString(), "é");
}

TEST_F(SdlTranslation, MouseButtonsMapAndTouchMadeMouseEventsAreDropped) {
  sdl.Handle(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 40, 50));
  // If this were let through, one finger would count both as a touch and as a left click. The
  // position check below also shows that a dropped event does not move the pointer from (40, 50).
  sdl.Handle(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 9, 9, SDL_TOUCH_MOUSEID));
  state.BeginFrame(0.1f);
  // Indices differ from SDL's button numbers: left is 0 and right is 1.
  EXPECT_TRUE(state.MouseButtonDown(1));
  EXPECT_FALSE(state.MouseButton(0));
  EXPECT_EQ(state.mousePosition(), (Vec2{40, 50}));
}

TEST_F(SdlTranslation, FingersScaleToTheScreenAndGetSmallIds) {
  // Each fraction is multiplied by its own side: (0.5, 0.5) becomes (500, 250) and (0.1, 0.2)
  // becomes (100, 100).
  sdl.SetScreenSize(1000, 500);
  sdl.Handle(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
  sdl.Handle(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.2f));
  sdl.Handle(Finger(SDL_FINGERMOTION, 7, 0.3f, 0.3f));  // never went down: ignored
  state.BeginFrame(0.1f);
  ASSERT_EQ(state.touches().size(), 2u);
  EXPECT_EQ(state.touches()[0].fingerId, 0);
  EXPECT_EQ(state.touches()[0].position, (Vec2{500, 250}));
  EXPECT_EQ(state.touches()[1].fingerId, 1);
  EXPECT_EQ(state.touches()[1].position, (Vec2{100, 100}));

  sdl.Handle(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
  sdl.Handle(Finger(SDL_FINGERDOWN, 77, 0.9f, 0.9f));  // takes the freed id 0
  state.BeginFrame(0.1f);
  // An ended touch stays listed for one frame so that its end can be seen; the second BeginFrame()
  // drops it.
  state.BeginFrame(0.1f);
  ASSERT_EQ(state.touches().size(), 2u);
  // The list keeps the order in which fingers arrived, not the order of ids: finger 42 still has
  // id 1 and comes before the newcomer with id 0.
  EXPECT_EQ(state.touches()[0].fingerId, 1);
  EXPECT_EQ(state.touches()[1].fingerId, 0);
  EXPECT_EQ(state.touches()[1].position, (Vec2{900, 450}));
}

TEST_F(SdlTranslation, ControllerStickAndTriggersFeedAxesAndRemovalClearsThem) {
  sdl.Handle(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  // SDL's y grows downwards, so the sign is flipped. Both ends must give exactly 1 although their
  // magnitudes differ by one: dividing -32768 by 32767 without a cap would give about 1.00003,
  // which EXPECT_FLOAT_EQ rejects.
  sdl.Handle(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, -32768));  // stick pushed up
  state.BeginFrame(0.1f);
  EXPECT_FLOAT_EQ(state.Axis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(state.Axis("Vertical"), 1);

  // About 0.09 of full travel.
  sdl.Handle(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 3000));  // inside the dead zone
  sdl.Handle(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, 0));
  sdl.Handle(PadAxis(3, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));  // brake
  // No BeginFrame() is needed here, because analog values reach AxisRaw() as soon as they are
  // handled.
  EXPECT_FLOAT_EQ(state.AxisRaw("Horizontal"), 0);
  EXPECT_FLOAT_EQ(state.AxisRaw("Vertical"), -1);

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal this is the same instance id that the axis events carry. The trigger was never
  // let go, so without the clearing the brake would stay on.
  removed.cdevice.which = 3;
  sdl.Handle(removed);
  EXPECT_FLOAT_EQ(state.AxisRaw("Vertical"), 0);
}

TEST_F(SdlTranslation, ControllerButtonsPressMenuKeys) {
  // Pad buttons arrive as key presses, so code that reads keys needs no controller handling of its
  // own.
  sdl.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_A));
  sdl.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_B));
  sdl.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
  state.BeginFrame(0.1f);
  EXPECT_TRUE(state.KeyDown("return"));
  EXPECT_TRUE(state.KeyDown("escape"));
  EXPECT_TRUE(state.KeyDown("left"));
}

// The shoulders hold the fork's keys for as long as they are held; Y is the bus's
// camera key.
TEST_F(SdlTranslation, ControllerShouldersAndYAreTheSpecialsKeys) {
  sdl.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
  sdl.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_Y));
  state.BeginFrame(0.1f);
  EXPECT_TRUE(state.Key("r"));
  EXPECT_TRUE(state.KeyDown("c"));
  EXPECT_FALSE(state.Key("f"));
  sdl.Handle(PadButton(SDL_CONTROLLERBUTTONUP, 1, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
  sdl.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  state.BeginFrame(0.1f);
  EXPECT_FALSE(state.Key("r"));
  EXPECT_TRUE(state.Key("f"));
  EXPECT_FALSE(state.KeyDown("c"));  // pressed once, not again
}

TEST_F(SdlTranslation, AddingAMissingControllerIsLoggedNotFatal) {
  SDL_Event added{};
  added.type = SDL_CONTROLLERDEVICEADDED;
  // For an added device SDL puts a device index here, not an instance id. Opening a controller
  // that is not there fails, yet the event still counts as handled.
  added.cdevice.which = 12;
  EXPECT_TRUE(sdl.Handle(added));
}

TEST_F(SdlTranslation, AccelerometerReadsInGWithGravityDown) {
  SDL_Event e{};
  e.type = SDL_SENSORUPDATE;
  e.sensor.which = 5;
  e.sensor.data[0] = 0;
  e.sensor.data[1] = 0;
  // SDL reports the push against gravity in m/s², so a device at rest reads +9.80665 on the axis
  // pointing up. The state wants gravity's own direction in g, so the value is divided by 9.80665
  // and negated: +9.80665 becomes -1.
  e.sensor.data[2] = SDL_STANDARD_GRAVITY;  // lying face up
  sdl.Handle(e);
  EXPECT_EQ(state.acceleration(), (Vec3{0, 0, -1}));  // untracked sensor: unchanged default
  e.sensor.data[0] = SDL_STANDARD_GRAVITY * 0.5f;
  // Readings count only from the sensor id given here, which matches e.sensor.which above. Half of
  // standard gravity on x then reads as -0.5.
  sdl.TrackAccelerometer(5);
  sdl.Handle(e);
  EXPECT_NEAR(state.acceleration().x, -0.5f, 1e-6f);
  EXPECT_NEAR(state.acceleration().z, -1, 1e-6f);
}

TEST_F(SdlTranslation, OtherEventsAreNotInput) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The result tells the caller whether the event was input, so false leaves it free to deal with
  // the quit itself.
  EXPECT_FALSE(sdl.Handle(quit));
}

}  // namespace
}  // namespace kl::test
