#include "platform/ads/AdMode.h"

#include <gtest/gtest.h>

namespace kl::ads {
namespace {

TEST(AdMode, ParsesEveryModeByName) {
  const struct {
    const char* text;
    AdMode mode;
  } cases[] = {{"fill", AdMode::Fill},
               {"empty", AdMode::Empty},
               {"fail", AdMode::Fail},
               {"slow", AdMode::Slow}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(ParseAdMode(c.text, &error), c.mode) << c.text;
    EXPECT_EQ(AdModeName(c.mode), c.text);
    EXPECT_TRUE(error.empty());
  }
}

TEST(AdMode, UnknownModeIsAnErrorThatNamesTheChoices) {
  for (const char* text : {"", "Fill", "sloww", "fill "}) {
    std::string error;
    EXPECT_FALSE(ParseAdMode(text, &error).has_value()) << text;
    EXPECT_EQ(error,
              "unknown ad mode '" + std::string(text) + "' (expected fill, empty, fail or slow)");
  }
  EXPECT_FALSE(ParseAdMode("bogus").has_value());
}

}  // namespace
}  // namespace kl::ads
