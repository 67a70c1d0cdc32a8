/*
 * Checks that a segmented bar lights as many child objects as its value, from the first child on.
 * The bar hides its segments at the first engine tick, so most of the checks tick once before
 * using it. Value and EmptyValue must keep adding up to the five segments.
 */
#include "game/frontend/widgets/PointBar.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace kl {
namespace {

// A bar of five segments, all shown until the bar starts.
class PointBarTest : public ::testing::Test {
 protected:
  PointBarTest() {
    GameObject* o = GameObject::Create("Points");
    for (int i = 0; i < 5; ++i) GameObject::Create("Segment " + std::to_string(i), o);
    bar = o->AddComponent<PointBar>();
  }
  // "11100" for the first three lit.
  std::string Lit() const {
    std::string out;
    for (GameObject* s : bar->gameObject()->children()) out += s->activeSelf() ? '1' : '0';
    return out;
  }

  Engine engine;
  PointBar* bar = nullptr;
};

TEST_F(PointBarTest, StartHidesEverySegment) {
  engine.Tick(0.1);
  EXPECT_EQ(Lit(), "00000");
  EXPECT_EQ(bar->Value, 0);
  EXPECT_EQ(bar->EmptyValue, 5);
}

// The steps share one bar, so each starts from the count before it: 3, less 2 is 1, plus 1 is 2.
// Results are held within 0 to 5: adding 7 to an empty bar fills it, and subtracting 9 or setting
// -2 empties it.
TEST_F(PointBarTest, SetAddAndSubtractDrawTheCountIncludingFullAndEmpty) {
  engine.Tick(0.1);
  struct Step {
    char op;  // s = set, a = add, d = subtract
    int value;
    const char* lit;
    int empty;
  };
  for (Step s : {Step{'s', 3, "11100", 2}, Step{'d', 2, "10000", 4}, Step{'a', 1, "11000", 3},
                 Step{'s', 5, "11111", 0}, Step{'s', 0, "00000", 5}, Step{'a', 7, "11111", 0},
                 Step{'d', 9, "00000", 5}, Step{'s', -2, "00000", 5}}) {
    if (s.op == 's') bar->setBarValue(s.value);
    if (s.op == 'a') bar->addBars(s.value);
    if (s.op == 'd') bar->subtractBars(s.value);
    EXPECT_EQ(Lit(), s.lit) << s.op << s.value;
    EXPECT_EQ(bar->EmptyValue, s.empty) << s.op << s.value;
    EXPECT_EQ(bar->Value, 5 - s.empty);
  }
}

// Start must draw the value it finds instead of resetting it to 0, so a caller may set the bar
// before its first frame.
TEST_F(PointBarTest, ValueSetBeforeStartIsDrawnWhenTheSegmentsAreKnown) {
  bar->setBarValue(4);
  engine.Tick(0.1);
  EXPECT_EQ(Lit(), "11110");
  EXPECT_EQ(bar->EmptyValue, 1);
}

}  // namespace
}  // namespace kl
