/*
 * Checks the text effects that count a number up or type a string into a label, then remove their
 * own component. A Show call sets the effect up and engine ticks carry it forward, by default 0.1
 * s at a time. The final text has to stay on the label after the component has left, so tests
 * check Gone and the text together.
 */
#include "game/frontend/widgets/TextEffects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kl {
namespace {

// A label that already shows something, as the result panels' labels do.
class TextEffectsTest : public ::testing::Test {
 protected:
  TextEffectsTest() {
    label = GameObject::Create("Label")->AddComponent<Text>("old");
    fx = label->gameObject()->AddComponent<TextEffects>();
  }
  ~TextEffectsTest() override { SetLogSink({}); }
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) engine.Tick(dt);
  }
  // Asks the label's object afresh, since `fx` must not be used once the component has removed
  // itself.
  bool Gone() const { return label->gameObject()->GetComponent<TextEffects>() == nullptr; }

  Engine engine;
  Text* label = nullptr;
  TextEffects* fx = nullptr;
};

// With nothing to count, the label is not even set to "0"; it keeps "old".
TEST_F(TextEffectsTest, CountToZeroRemovesItselfAtFirstFrameAndKeepsTheText) {
  fx->ShowNumberCount(0);
  Frames(1);
  EXPECT_TRUE(Gone());
  EXPECT_EQ(label->text(), "old");
}

// The fourth frame reaches 120, and the component is still there at that point; it leaves in the
// frame after.
TEST_F(TextEffectsTest, CountsUpInOneOverRateSecondsLandsExactlyThenLeaves) {
  fx->ShowNumberCount(120);  // 2.5 x 120 = 300 a second, 30 a 0.1 s frame
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    shown.push_back(label->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"30", "60", "90", "120"}));
  EXPECT_FALSE(Gone());
  Frames(1);
  EXPECT_TRUE(Gone());
  EXPECT_EQ(label->text(), "120");
}

// One frame of 2.5 x 100 x 0.1 shows 25. The count then runs on scaled time, so ten stopped frames
// neither advance it nor remove the component.
TEST_F(TextEffectsTest, CountHoldsAtTimeScaleZero) {
  fx->ShowNumberCount(100);
  Frames(1);
  engine.setTimeScale(0);
  Frames(10);
  EXPECT_EQ(label->text(), "25");
  EXPECT_FALSE(Gone());
}

// The step comes from the amount added, not from the total: 40 rises by 5 a frame and reaches 60
// in the fourth.
TEST_F(TextEffectsTest, AddCountsOnFromTheShownNumber) {
  label->setText("40");
  fx->ShowAddNumberCount(20);  // 2.5 x 20 = 5 a frame
  Frames(1);
  EXPECT_EQ(label->text(), "45");
  Frames(3);
  EXPECT_EQ(label->text(), "60");
  Frames(1);
  EXPECT_TRUE(Gone());
}

// The whole text has to be a number: "12abc" is refused despite its leading digits. Each refused
// call logs once and leaves no count behind, so the component goes at the next frame.
TEST_F(TextEffectsTest, AddOnALabelWithoutANumberIsLoggedAndCountsNothing) {
  std::vector<std::string> logs;
  SetLogSink([&](LogLevel, std::string_view t) { logs.emplace_back(t); });
  for (const char* text : {"old", "", "12abc"}) {
    label->setText(text);
    fx->ShowAddNumberCount(5);
  }
  EXPECT_EQ(logs.size(), 3u);
  Frames(1);
  EXPECT_TRUE(Gone());
  EXPECT_EQ(label->text(), "12abc");
}

TEST_F(TextEffectsTest, TypesWholeCharactersThenLeaves) {
  fx->ShowText("h\xC3\xA9!");  // "hé!": the é is two bytes, typed as one character
  // The first character is already showing when ShowText returns, before any tick, so it seeds the
  // list. Later entries are added only when the text changes, which checks the order of the steps
  // without fixing the typing speed.
  std::vector<std::string> seen{label->text()};
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    if (seen.back() != label->text()) seen.push_back(label->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"h", "h\xC3\xA9", "h\xC3\xA9!"}));
  Frames(2);
  EXPECT_TRUE(Gone());
  EXPECT_EQ(label->text(), "h\xC3\xA9!");
}

// The second call must stop the first typing run; otherwise letters of "abcdef" could still be
// written over "xy".
TEST_F(TextEffectsTest, TypingAgainStartsOverWithTheNewText) {
  fx->ShowText("abcdef");
  Frames(3);
  fx->ShowText("xy");
  EXPECT_EQ(label->text(), "x");
  Frames(10);
  EXPECT_EQ(label->text(), "xy");
}

// Typing must not resume when the label comes back. The text is sampled after reactivation, so the
// test does not depend on how many letters had been typed, and the component still has to remove
// itself.
TEST_F(TextEffectsTest, DeactivatingTheLabelEndsTyping) {
  fx->ShowText("abcdef");
  Frames(1);
  label->gameObject()->SetActive(false);
  Frames(10);
  label->gameObject()->SetActive(true);
  std::string cut = label->text();
  Frames(2);
  EXPECT_EQ(label->text(), cut);
  EXPECT_TRUE(Gone());
}

}  // namespace
}  // namespace kl
