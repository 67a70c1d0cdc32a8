#include <gtest/gtest.h>

#include <cmath>

#include "content/gameplay/GamePlayScene.h"
#include "content/scenes/Scenes.h"
#include "game/frontend/widgets/Steering.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"  // EventSystem holds handles to these
#include "platform/ui/Selectable.h"
#include "platform/vehicle/RigSteeringWheel.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

class ControlSchemes : public test::SceneTest {
 protected:
  ControlSchemes() { RegisterScenes(engine, {}); }
};

// The "Steering" scheme's wheel is the one the player turns: a drag round it steers.
TEST_F(ControlSchemes, TheSteeringSchemeTurnsTheRigThroughTheOnScreenWheel) {
  ui::EventSystem events(engine);
  events.SetScreenSize(1280, 720);
  PlayerPrefs::SetInt("Level", 1);
  PlayerPrefs::SetInt("Vehicle", 1);
  PlayerPrefs::SetString("Controls", "Steering");
  engine.LoadSceneImmediately(kGamePlayScene);
  for (int i = 0; i < 3; ++i) Frame();

  GameObject* wheelObject = engine.FindPath("Canvas/Vehicle Controls/Steering Controls/Steering Wheel");
  ASSERT_TRUE(wheelObject && wheelObject->activeInHierarchy());
  auto* rig = wheelObject->GetComponent<RigSteeringWheel>();
  const Rect r = RectTransform::ScreenRectOf(wheelObject, 1280, 720);
  const Vec2 c = r.center();
  events.PointerDown(0, {c.x, c.y - 80});  // the top of the wheel
  Frame();
  for (int step = 1; step <= 6; ++step) {  // a quarter turn clockwise, to the right
    const float a = static_cast<float>(step) * 15 * kDeg2Rad;
    events.PointerMove(0, {c.x + std::sin(a) * 80, c.y - std::cos(a) * 80});
    Frame();
  }
  EXPECT_NEAR(wheelObject->GetComponent<Steering>()->steeringWheelAngle, 90, 1);
  EXPECT_NEAR(rig->value(), 0.33f, 0.011f);
  events.PointerUp(0, {c.x + 80, c.y});
  for (int i = 0; i < 10; ++i) Frame();  // let go: it spins back to the centre
  EXPECT_FLOAT_EQ(rig->value(), 0);
}

}  // namespace
}  // namespace kl::content
