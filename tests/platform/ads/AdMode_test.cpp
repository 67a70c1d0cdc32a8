/*
 * Checks that ad mode text turns into a mode, a fail count and a late-banner flag, and that text
 * outside this grammar yields no value and an error that quotes it and lists the choices.
 */
#include "platform/ads/AdMode.h"

#include <gtest/gtest.h>

namespace kl::ads {
namespace {

TEST(AdMode, ParsesEveryModeByNameWithItsCountAndTheLateBannerTrait) {
  const struct {
    const char* text;
    AdModeChoice choice;
  } cases[] = {{"fill", {AdMode::Fill, 0, false}},
               {"empty", {AdMode::Empty, 0, false}},
               {"fail", {AdMode::Fail, 0, false}},
               {"slow", {AdMode::Slow, 0, false}},
               {"fail-first:3", {AdMode::FailFirst, 3, false}},
               {"fail-first:0", {AdMode::FailFirst, 0, false}},
               {"fill,late-banners", {AdMode::Fill, 0, true}},
               {"fail-first:12,late-banners", {AdMode::FailFirst, 12, true}}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(ParseAdMode(c.text, &error), c.choice) << c.text;
    EXPECT_TRUE(error.empty());
  }
  EXPECT_EQ(AdModeName(AdMode::Slow), "slow");
  EXPECT_EQ(AdModeName(AdMode::FailFirst), "fail-first");
}

TEST(AdMode, UnknownModeIsAnErrorThatNamesTheChoices) {
  // Matching is exact: case, trailing spaces and trailing characters count, fail-first needs a
  // count of zero or more, and the late-banners trait is accepted only after a mode.
  for (const char* text : {"", "Fill", "sloww", "fill ", "fail-first", "fail-first:", "fail-first:-1",
                           "fail-first:2x", ",late-banners", "fill,late", "late-banners"}) {
    std::string error;
    EXPECT_FALSE(ParseAdMode(text, &error).has_value()) << text;
    EXPECT_EQ(error, "unknown ad mode '" + std::string(text) +
                         "' (expected fill, empty, fail, slow or fail-first:N, optionally followed by ,late-banners)");
  }
  // The error argument may be left out.
  EXPECT_FALSE(ParseAdMode("bogus").has_value());
}

}  // namespace
}  // namespace kl::ads
