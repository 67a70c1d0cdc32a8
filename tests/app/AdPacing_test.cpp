// Interstitials are paced by the networks' frequency cap: a player who fails a level
// again and again sees one advert, not one per failure, while a rewarded advert they
// choose to watch still plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace {

using kl::test::LinesStartingWith;

// Level 1 failed at once by dropping the car below the world, then restarted.
std::string QuickFailure(bool restart) {
  return "frames 2\n"
         "move Vehicles/Vehicle 1 0 -50 0\n"
         "wait 1\n"
         "expect-active Canvas/Level Failed\n"
         "wait 1\n" +
         std::string(restart ? "click Canvas/Level Failed/Restart\n" : "");
}

TEST(AdPacing, FiveQuickFailuresShowAtMostThreeInterstitialsAndRewardedStillPlays) {
  std::string script =
      "wait 2\n"  // both networks up and filled before the first failure
      "pref-int Level 1\n"
      "load Game Play\n";
  for (int i = 0; i < 5; ++i) script += QuickFailure(i < 4);
  script += "click Canvas/Level Failed/Free Cash/Free Cash Video/Watch Video\nwait 1\n";

  kl::test::ScratchFolder scratch{"kerbline-ad-pacing"};
  const auto run = kl::test::PlayScript(scratch.path(), script, "--headless --trace --ads fill --scene Selection");
  ASSERT_EQ(run.exitCode, 0) << run.out;

  const auto ads = LinesStartingWith(run.out, "ad: ");
  auto count = [&](const std::string& line) { return std::count(ads.begin(), ads.end(), line); };
  // Every failure still asks; the cap declines the asks, and says so in the log.
  EXPECT_EQ(count("ad: second-network show video"), 5);
  const long shown = count("ad: second-network open video") + count("ad: admob interstitial open");
  EXPECT_GE(shown, 1);
  EXPECT_LE(shown, 3);
  EXPECT_EQ(count("ad: second-network show video failed frequency cap"), 5 - shown);
  EXPECT_EQ(static_cast<long>(LinesStartingWith(run.out, "log: Interstitial capped: too soon after the last one").size()),
            5 - shown);
  EXPECT_EQ(count("ad: second-network open rewardedVideo"), 1) << run.out;
}

}  // namespace
