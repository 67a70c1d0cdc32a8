/*
 * Fits text into a rectangle by breaking it into lines and, when those are too tall, by lowering
 * the font size as far as TextFit::kSmallest. The tests measure with a real TextRenderer and join
 * the lines again to show that no text was lost.
 */
#include "app/TextFit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/TextRenderer.h"

namespace kl::app {
namespace {

class TextFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    text = TextRenderer::Open(nullptr);  // measuring needs no window
    // A skip in SetUp keeps the test body from running, so the tests can use the renderer without
    // checking it.
    if (!text) GTEST_SKIP() << "no font";
  }
  std::unique_ptr<TextRenderer> text;
};

TEST_F(TextFitTest, ATextThatFitsIsLeftAsItIs) {
  FittedText fitted = TextFit::Fit(*text, "Level 3", 24, 400, 40);
  EXPECT_EQ(fitted.pixelSize, 24);
  ASSERT_EQ(fitted.lines.size(), 1u);
  EXPECT_EQ(fitted.lines[0], "Level 3");
}

TEST_F(TextFitTest, ALongSentenceBreaksBetweenWordsIntoLinesThatFitTheRectangle) {
  const std::string goal = "Drive down the high street through all 3 checkpoints before the time runs out.";
  const float width = 560;
  // Guards the test itself: with a font narrow enough for one line, nothing below would show a
  // break.
  ASSERT_GT(text->Measure(goal, 21).x, width);
  FittedText fitted = TextFit::Fit(*text, goal, 21, width, 80);
  EXPECT_EQ(fitted.pixelSize, 21) << "two lines fit at the asked size";
  ASSERT_EQ(fitted.lines.size(), 2u);
  // The space at a break belongs to neither line, so one space between them restores the sentence.
  EXPECT_EQ(fitted.lines[0] + " " + fitted.lines[1], goal) << "no word lost or split";
  EXPECT_LE(fitted.width, width);
  EXPECT_LE(fitted.height, 80);
  // Measured afresh, so the check does not rest on the width that Fit reports.
  for (const std::string& line : fitted.lines) EXPECT_LE(text->Measure(line, 21).x, width) << line;
}

TEST_F(TextFitTest, ARectangleTooSmallForTheLinesMakesTheTextSmallerButNotUnreadable) {
  const std::string goal = "Drive to the fire station, run to the hose and put the fire out.";
  FittedText fitted = TextFit::Fit(*text, goal, 24, 300, 40);
  EXPECT_LT(fitted.pixelSize, 24);
  EXPECT_GE(fitted.pixelSize, TextFit::kSmallest);
  // Nothing fits a 5-pixel box: the smallest size is where it stops, every word kept.
  FittedText hopeless = TextFit::Fit(*text, goal, 24, 40, 5);
  EXPECT_EQ(hopeless.pixelSize, TextFit::kSmallest);
  std::string joined;
  // The separator goes in only once something is joined, so there is no leading space.
  for (const std::string& line : hopeless.lines) joined += (joined.empty() ? "" : " ") + line;
  EXPECT_EQ(joined, goal);
}

// Chinese and Japanese have no spaces to break at: lines break between characters,
// but a closing mark never starts a line.
TEST_F(TextFitTest, TextWithoutSpacesBreaksBetweenCharacters) {
  // The second text has no punctuation at all, so its breaks can only fall between ordinary
  // characters.
  const std::string cases[] = {
      "消防署まで運転して、ホースで火を消してください。時間内にすべてのチェックポイントを通過してください。",
      "山田太郎山田太郎山田太郎山田太郎山田太郎山田太郎山田太郎",
      "第3レベル：消防署まで運転して、ホースで火を消してください。",
  };
  const float width = 300;
  for (const std::string& goal : cases) {
    FittedText fitted = TextFit::Fit(*text, goal, 20, width, 200);
    EXPECT_EQ(fitted.pixelSize, 20) << goal;
    ASSERT_GE(fitted.lines.size(), 2u) << goal;
    std::string joined;
    for (const std::string& line : fitted.lines) {
      // Joined without a separator, since no space was dropped at these breaks.
      joined += line;
      EXPECT_LE(text->Measure(line, 20).x, width) << line;
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // the line begins with the mark.
      EXPECT_NE(line.rfind("、", 0), 0u) << line;
      EXPECT_NE(line.rfind("。", 0), 0u) << line;
    }
    EXPECT_EQ(joined, goal) << "nothing lost, nothing added";
  }
}

}  // namespace
}  // namespace kl::app
