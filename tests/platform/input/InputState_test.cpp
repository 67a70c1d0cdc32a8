/*
 * Drives InputState directly, without platform events, to pin down its timing. Key, button and
 * touch changes are queued and show up at the next BeginFrame(), while axis overrides act at once.
 * Smoothed axes move by the frame's length, so the expected values follow from the step passed in.
 * The last test goes through the static Input functions, which read the shared InputState::Main().
 */
#include "platform/input/InputState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/input/Input.h"

namespace kl::test {
namespace {

// At 3 units a second, a smoothed axis moves 0.3 in a frame of this length.
constexpr float kFrame = 0.1f;

TEST(InputState, KeyDownAndUpLastOneFrame) {
  InputState s;
  s.PressKey("Return");  // names are case-blind
  s.BeginFrame(kFrame);
  EXPECT_TRUE(s.KeyDown("return"));
  EXPECT_TRUE(s.Key("return"));
  s.BeginFrame(kFrame);
  EXPECT_FALSE(s.KeyDown("return"));
  EXPECT_TRUE(s.Key("return"));
  s.ReleaseKey("return");
  EXPECT_TRUE(s.Key("return"));  // not until the next frame begins
  s.BeginFrame(kFrame);
  EXPECT_TRUE(s.KeyUp("return"));
  EXPECT_FALSE(s.Key("return"));
  s.BeginFrame(kFrame);
  EXPECT_FALSE(s.KeyUp("return"));
}

TEST(InputState, TapShorterThanAFrameIsStillHeldForOneFrame) {
  InputState s;
  // Both changes arrive before any frame begins. The press shows in the first frame and the
  // release is held back to the second; applied together they would cancel out and the tap would
  // be lost to code that polls once a frame.
  s.PressKey("space");
  s.ReleaseKey("space");
  s.PressMouseButton(0);
  s.ReleaseMouseButton(0);
  s.BeginFrame(kFrame);
  EXPECT_TRUE(s.KeyDown("space"));
  EXPECT_TRUE(s.Key("space"));
  EXPECT_TRUE(s.MouseButtonDown(0));
  s.BeginFrame(kFrame);
  EXPECT_TRUE(s.KeyUp("space"));
  EXPECT_TRUE(s.MouseButtonUp(0));
  EXPECT_FALSE(s.Key("space"));
}

TEST(InputState, ArrowsDriveSmoothedAndRawAxes) {
  InputState s;
  s.PressKey("right");
  s.BeginFrame(kFrame);
  EXPECT_FLOAT_EQ(s.AxisRaw("Horizontal"), 1);
  EXPECT_NEAR(s.Axis("Horizontal"), 0.3f, 1e-5f);  // 3 units a second
  s.BeginFrame(kFrame);
  s.BeginFrame(kFrame);
  // The steps run 0.3, 0.6, 0.9 and then 1.2, which is cut to 1.
  s.BeginFrame(kFrame);
  EXPECT_FLOAT_EQ(s.Axis("Horizontal"), 1);  // capped at the keys' value

  s.ReleaseKey("right");
  // From 1 the value drops to 0 and then takes its step of 0.3 towards -1, giving -0.3. Without
  // the snap it would read 0.7 and steering would lag.
  s.PressKey("a");  // reversing snaps through 0 first
  s.BeginFrame(kFrame);
  EXPECT_NEAR(s.Axis("Horizontal"), -0.3f, 1e-5f);
  s.ReleaseKey("a");
  s.BeginFrame(kFrame);
  EXPECT_FLOAT_EQ(s.AxisRaw("Horizontal"), 0);
  EXPECT_NEAR(s.Axis("Horizontal"), 0, 1e-5f);  // falls back at 3 a second

  s.PressKey("up");
  s.PressKey("s");  // both ways at once cancel
  s.BeginFrame(kFrame);
  EXPECT_FLOAT_EQ(s.AxisRaw("Vertical"), 0);
}

TEST(InputState, OverrideBeatsKeysAndAnalogSourcesUntilCleared) {
  InputState s;
  // Analog values are kept by source and axis, so one device can be cleared without touching
  // another's value.
  s.SetAnalogAxis("pad", "Horizontal", -0.4f);
  s.SetAnalogAxis("wheel", "Horizontal", 0.7f);
  s.BeginFrame(kFrame);
  EXPECT_FLOAT_EQ(s.Axis("Horizontal"), 0.7f);  // the largest magnitude wins
  s.PressKey("left");
  s.BeginFrame(kFrame);
  EXPECT_FLOAT_EQ(s.AxisRaw("Horizontal"), -1);
  s.SetAxisOverride("Horizontal", 0.25f);
  // Read without a new frame: an override takes effect immediately, skips the smoothing and gives
  // both readings the same value.
  EXPECT_FLOAT_EQ(s.Axis("Horizontal"), 0.25f);
  EXPECT_FLOAT_EQ(s.AxisRaw("Horizontal"), 0.25f);
  s.ClearAxisOverride("Horizontal");
  s.ClearAnalogSource("wheel");
  s.ReleaseKey("left");
  // Ten seconds allow a change of 30 units, so nothing is left of the key's smoothed value. With
  // the wheel cleared too, the pad's -0.4 remains.
  s.BeginFrame(10);
  EXPECT_FLOAT_EQ(s.Axis("Horizontal"), -0.4f);
}

TEST(InputState, UnknownAxisReadsZeroAndIsLoggedOnce) {
  std::vector<std::string> lines;
  // The sink writes into a local vector by reference, so it has to be taken out again before the
  // test returns.
  SetLogSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
  InputState s;
  EXPECT_EQ(s.Axis("Mouse X"), 0);
  EXPECT_EQ(s.AxisRaw("Mouse X"), 0);
  SetLogSink({});
  EXPECT_EQ(lines, (std::vector<std::string>{"Input axis Mouse X is not set up"}));
  s.SetAxisOverride("Mouse X", 2);  // automation can feed any name
  // An override is not limited to the range of -1 to 1.
  EXPECT_EQ(s.Axis("Mouse X"), 2);
}

TEST(InputState, TouchesGoThroughTheirPhases) {
  InputState s;
  s.TouchDown(0, {10, 10});
  s.TouchDown(1, {50, 50});
  s.BeginFrame(kFrame);
  ASSERT_EQ(s.touches().size(), 2u);
  EXPECT_EQ(s.touches()[0].phase, TouchPhase::Began);
  s.TouchMove(0, {15, 12});
  // Moves within a frame add up, since the delta is measured from the last frame's position: (20,
  // 14) minus (10, 10) is (10, 4).
  s.TouchMove(0, {20, 14});
  s.BeginFrame(kFrame);
  EXPECT_EQ(s.touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(s.touches()[0].deltaPosition, (Vec2{10, 4}));
  EXPECT_EQ(s.touches()[1].phase, TouchPhase::Stationary);
  s.TouchUp(0, {20, 14});
  s.TouchCancel(1);
  s.BeginFrame(kFrame);
  EXPECT_EQ(s.touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(s.touches()[1].phase, TouchPhase::Canceled);
  // Ended and cancelled touches are listed for one frame and then removed.
  s.BeginFrame(kFrame);
  EXPECT_TRUE(s.touches().empty());
}

TEST(InputState, InputFacadeReadsTheMainState) {
  InputState& main = InputState::Main();
  // The main state is shared by the whole process. It is reset here against leftovers from earlier
  // tests, and at the end so that nothing leaks into later ones.
  main.Reset();
  main.PressKey("f3");
  main.TypeText("hi");
  main.TouchDown(0, {5, 6});
  main.SetAcceleration({0.1f, -0.2f, -1});
  main.SetMousePosition({30, 40});
  main.BeginFrame(kFrame);
  EXPECT_TRUE(Input::GetKeyDown("f3"));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_EQ(Input::inputString(), "hi");
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{5, 6}));
  EXPECT_EQ(Input::GetTouch(3).fingerId, 0);  // out of range: logged, a default touch
  EXPECT_EQ(Input::acceleration(), (Vec3{0.1f, -0.2f, -1}));
  EXPECT_EQ(Input::mousePosition(), (Vec3{30, 40, 0}));
  main.Reset();
  EXPECT_FALSE(Input::GetKey("f3"));
}

}  // namespace
}  // namespace kl::test
