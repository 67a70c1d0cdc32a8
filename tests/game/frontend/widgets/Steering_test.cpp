#include "game/frontend/widgets/Steering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"  // EventSystem holds handles to these
#include "platform/ui/Selectable.h"

namespace kl {
namespace {

constexpr Vec2 kCentre{640, 360};

// A wheel of 200 units in the middle of a 1280x720 screen, turned through the real
// pointer routing, one frame per finger position.
class SteeringWheel : public ::testing::Test {
 protected:
  SteeringWheel() {
    events.SetScreenSize(1280, 720);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    wheelObject = GameObject::Create("Wheel", canvas);
    wheelObject->AddComponent<RectTransform>()->Pin({0.5f, 0.5f}, {200, 200});
    wheelObject->AddComponent<Image>();
    wheelObject->AddComponent<EventTrigger>();
    wheel = wheelObject->AddComponent<Steering>();
    Frame();  // the first frame initialises it
  }
  void Frame() { engine.Tick(1.0 / 60.0); }
  // The finger at `degrees` clockwise from the top, `radius` from the centre.
  static Vec2 At(float degrees, float radius = 80) {
    const float a = degrees * kDeg2Rad;
    return {kCentre.x + std::sin(a) * radius, kCentre.y - std::cos(a) * radius};
  }
  void Press(Vec2 p) {
    events.PointerDown(0, p);
    Frame();
  }
  void MoveTo(Vec2 p) {
    events.PointerMove(0, p);
    Frame();
  }
  // Round and round clockwise (or not) in 30-degree steps.
  void Circle(float fromDegrees, float byDegrees) {
    const float step = byDegrees > 0 ? 30.0f : -30.0f;
    for (float d = step; std::abs(d) <= std::abs(byDegrees); d += step) MoveTo(At(fromDegrees + d));
  }
  float Drawn() const {
    float z = std::remainder(wheelObject->transform().localEulerAngles().z, 360.0f);
    return -z;
  }

  Engine engine;
  ui::EventSystem events{engine};
  GameObject* wheelObject;
  Steering* wheel;
};

TEST_F(SteeringWheel, ClockwiseDragTurnsItClockwiseAndStopsAtTheLimitEachWay) {
  Press(At(0));
  Circle(0, 90);
  EXPECT_NEAR(wheel->steeringWheelAngle, 90, 0.5);
  EXPECT_NEAR(Drawn(), 90, 0.5);  // drawn turned clockwise
  EXPECT_TRUE(wheel->isSteeringWheelPressed());
  Circle(90, 360);  // far past 270
  EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 270);
  EXPECT_FLOAT_EQ(wheel->input, 1);
  Circle(90, -900);
  EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, -270);
  EXPECT_FLOAT_EQ(wheel->input, -1);
}

TEST_F(SteeringWheel, TheDeadZoneHoldsTheAngleAndLeavingItCausesNoJump) {
  Press(At(0));
  Circle(0, 60);
  const float held = wheel->steeringWheelAngle;
  MoveTo(At(150, 4));  // within 5 units of the centre, far round
  EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, held);
  MoveTo(At(150));  // out again the same way: the angle only follows later motion
  EXPECT_NEAR(wheel->steeringWheelAngle, held, 1e-3);
  MoveTo(At(160));
  EXPECT_NEAR(wheel->steeringWheelAngle, held + 10, 0.5);
}

TEST_F(SteeringWheel, PressWithoutDragStaysHeldUntilADragEnds) {
  Press(At(0));
  events.PointerUp(0, At(0));  // no drag began, so no end of drag arrives
  Frame();
  EXPECT_TRUE(wheel->isSteeringWheelPressed());
  Press(At(0));
  MoveTo(At(40));
  events.PointerUp(0, At(40));
  Frame();
  EXPECT_FALSE(wheel->isSteeringWheelPressed());
}

TEST_F(SteeringWheel, ReleasedItReturnsTwentyDegreesAFrameAndDrawsZeroAFrameLate) {
  wheel->steeringWheelAngle = 270;
  std::vector<float> angles, drawn;
  for (int i = 0; i < 15; ++i) {
    Frame();
    angles.push_back(wheel->steeringWheelAngle);
    drawn.push_back(Drawn());
  }
  for (int i = 0; i < 13; ++i) EXPECT_FLOAT_EQ(angles[i], 250.0f - 20.0f * static_cast<float>(i)) << i;
  EXPECT_FLOAT_EQ(angles[13], 0);      // 20 is more than the 10 left
  EXPECT_NEAR(drawn[13], 10, 1e-3);    // still drawn at 10 for that frame
  EXPECT_NEAR(drawn[14], 0, 1e-3);

  wheel->steeringWheelAngle = 20;
  Frame();
  EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 0);  // exactly one step
}

TEST_F(SteeringWheel, InputIsTheAngleInHundredthsWithHalvesToEven) {
  struct Case {
    float angle, input;
  } cases[] = {{33.75f, 0.12f}, {47.25f, 0.18f}, {135, 0.5f}, {-270, -1}, {0, 0}};
  for (const Case& c : cases) {
    wheel->steeringWheelAngle = c.angle;
    EXPECT_FLOAT_EQ(wheel->GetSteeringWheelInput(), c.input) << c.angle;
  }
}

TEST_F(SteeringWheel, DisablingWhileHeldZeroesTheInputButKeepsTheAngle) {
  Press(At(0));
  Circle(0, 90);
  ASSERT_GT(wheel->input, 0);
  wheel->setEnabled(false);
  EXPECT_FLOAT_EQ(wheel->input, 0);
  EXPECT_FALSE(wheel->isSteeringWheelPressed());
  EXPECT_NEAR(wheel->steeringWheelAngle, 90, 0.5);
  wheel->setEnabled(true);
  Frame();
  EXPECT_NEAR(wheel->steeringWheelAngle, 70, 0.5);  // resumes returning from where it was
}

}  // namespace
}  // namespace kl
