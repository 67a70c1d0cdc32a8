/*
 * Checks how a percentage reaches a bar's fill, its label and the log. The fixture builds a bar
 * with a fill and a label as children and wires both in by hand; the tests then call the setters
 * directly, with no engine ticks. Fill is read back as the x scale, where 1 means 100 percent.
 */
#include "game/frontend/widgets/Bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kl {
namespace {

class BarTest : public ::testing::Test {
 protected:
  BarTest() {
    GameObject* o = GameObject::Create("Bar");
    bar = o->AddComponent<Bar>();
    fill = GameObject::Create("Fill", o);
    // Three different scales, so a setter that touched y or z, or swapped axes, would show up.
    fill->transform().setLocalScale({1, 2, 3});
    label = GameObject::Create("Value", o)->AddComponent<Text>("before");
    bar->Bar1 = fill;
    bar->BarValue = label;
  }
  // A test may install a sink that writes to its own local vector, so it is removed before the
  // engine is torn down.
  ~BarTest() override { SetLogSink({}); }

  Engine engine;
  Bar* bar = nullptr;
  GameObject* fill = nullptr;
  Text* label = nullptr;
};

TEST_F(BarTest, EachTypeShowsFillLabelBothOrNothing) {
  using T = Bar::BarType;
  struct Case {
    T type;
    float value;
    float wantScaleX;
    const char* wantLabel;
  };
  for (Case c : {Case{T::Single, 60, 0.6f, "before"}, Case{T::SingleWithText, 60, 0.6f, "60 %"},
                 Case{T::SingleWithText, 12.5f, 0.125f, "12.5 %"}, Case{T::Text, 60, 1, "60 %"},
                 Case{T::Doubble, 60, 1, "before"}, Case{T::DoubbleWithText, 60, 1, "before"},
                 Case{T::PointBar, 60, 1, "before"}}) {
    // Fill and label are reset for each case, so a type that should leave one alone cannot pass on
    // an earlier case's result.
    fill->transform().setLocalScale({1, 2, 3});
    label->setText("before");
    bar->Bars = c.type;
    bar->SetBarValue(c.value);
    Vec3 s = fill->transform().localScale();
    EXPECT_FLOAT_EQ(s.x, c.wantScaleX) << static_cast<int>(c.type);
    EXPECT_EQ(s.y, 2);
    EXPECT_EQ(s.z, 3);
    EXPECT_EQ(label->text(), c.wantLabel) << static_cast<int>(c.type);
  }
}

// There is no clamp at full: 101 gives a scale of 1.01. The fill keeps that scale after it is
// detached from the bar.
TEST_F(BarTest, SetValueScalesPastFullAndSkipsMissingFill) {
  bar->setValue(101);
  EXPECT_FLOAT_EQ(fill->transform().localScale().x, 1.01f);
  bar->Bar1 = nullptr;
  bar->setValue(50);  // no fill: nothing to do, no crash
  EXPECT_FLOAT_EQ(fill->transform().localScale().x, 1.01f);
}

// The results fit rounding to a whole number, then dividing by ten toward zero: 99.6 becomes 100
// and gives 10, while -15 gives -1.
TEST_F(BarTest, PointBarValueIsLoggedInTens) {
  std::vector<std::string> logs;
  SetLogSink([&](LogLevel, std::string_view t) { logs.emplace_back(t); });
  for (float v : {65.0f, 99.6f, 5.0f, -15.0f}) bar->setPointBar(v);
  EXPECT_EQ(logs, (std::vector<std::string>{"Points = 6", "Points = 10", "Points = 0", "Points = -1"}));
  EXPECT_EQ(label->text(), "before");
}

}  // namespace
}  // namespace kl
