/*
 * Checks a component that slides a label's number to a target and then removes itself. Requests
 * set the target, and 0.1 s ticks move the shown number by a step derived from the distance at the
 * time of the request. The component's disappearance is the signal that the slide is over.
 */
#include "game/frontend/widgets/SlidingNumber.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace kl {
namespace {

class SlidingNumberTest : public ::testing::Test {
 protected:
  SlidingNumberTest() {
    label = GameObject::Create("Label")->AddComponent<Text>("old");
    slide = label->gameObject()->AddComponent<SlidingNumber>();
  }
  // Frames until the component has gone; the count of frames it lived.
  int FramesUntilGone(int limit = 100) {
    for (int i = 1; i <= limit; ++i) {
      engine.Tick(0.1);
      if (!label->gameObject()->GetComponent<SlidingNumber>()) return i;
    }
    return -1;
  }

  Engine engine;
  Text* label = nullptr;
  SlidingNumber* slide = nullptr;
};

TEST_F(SlidingNumberTest, SlideTakesOneOverRateSecondsWhateverTheDistance) {
  slide->SetNumber(120);  // 1.5 x 120 = 18 a 0.1 s frame: 7 frames, gone at the 8th
  EXPECT_EQ(FramesUntilGone(), 8);
  EXPECT_EQ(label->text(), "120");
}

// The first slide moves 1.5 x 100 x 0.1 = 15 a frame, so two frames show 30. The new target is 20
// away, and steps of 3 do not divide that evenly, so the last one must be cut short to land on 10.
TEST_F(SlidingNumberTest, CountsDownAndStopsExactlyAtTheTarget) {
  slide->SetNumber(100);
  engine.Tick(0.1);
  engine.Tick(0.1);
  EXPECT_EQ(label->text(), "30");
  slide->SetNumber(10);  // from 30: 3 a frame
  engine.Tick(0.1);
  EXPECT_EQ(label->text(), "27");
  FramesUntilGone();
  EXPECT_EQ(label->text(), "10");
}

// The addition applies to the pending target of 10, not to the number shown, so the slide ends at
// 30.
TEST_F(SlidingNumberTest, AddToNumberRaisesTheTargetFromWhereItIs) {
  slide->SetNumber(10);
  slide->AddToNumber(20);
  FramesUntilGone();
  EXPECT_EQ(label->text(), "30");
}

TEST_F(SlidingNumberTest, NothingRequestedRemovesItselfAtFirstFrame) {
  EXPECT_EQ(FramesUntilGone(), 1);
  EXPECT_EQ(label->text(), "old");
}

}  // namespace
}  // namespace kl
