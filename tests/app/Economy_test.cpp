// A new player's economy as it plays: the driving bot clears the first five levels
// with the starting car, each paying what it really pays (the completion bonus and
// the time bonus; the time bonus alone where a parking bay or the fire ends the
// level), and the cash earned buys the second vehicle in the garage.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProgramRun.h"

namespace {

TEST(Economy, TheFirstFiveLevelsPayForTheSecondVehicle) {
  std::string script =
      "pref-string Controls Buttons\n"
      "pref-int ShowSettingDialogue 1\n"
      "pref-int Level 1\n"
      "load Game Play\n";
  for (int level = 1; level <= 5; ++level) {
    script += "wait 40\n"  // longer than any of the five limits
              "expect-active Canvas/Level Complete\n"
              "wait 4\n";  // the figures counted up
    script += level < 5 ? "click Canvas/Level Complete/Next\n" : "click Canvas/Level Complete/Home\n";
  }
  script +=
      "wait 3\n"
      // Back from level five, the menu asks for a rating first.
      "click Canvas/Rate Us Panel/Not Now\n"
      "frames 12\n"
      "click Canvas/Main Menu/Play\n"
      "frames 2\n"
      "click Canvas/Vehicle Selection/Right\n"
      "frames 2\n"
      "expect-text \"Canvas/Vehicle Selection/Vehicle Name\" Rally Pickup\n"
      "click Canvas/Vehicle Selection/Buy\n"
      "frames 2\n"
      "click Canvas/Vehicle Selection/Select\n"
      "frames 2\n"
      "expect-pref Vehicle 2\n";

  kl::test::ScratchFolder scratch{"kerbline-economy"};
  const auto run = kl::test::PlayScript(scratch.path(), script, "--headless --trace --bot --scene Selection");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  // Five clears, each paid into the stored cash.
  const auto clears = kl::test::LinesStartingWith(run.out, "log: bot: level ");
  EXPECT_EQ(clears.size(), 5u) << run.out;
  EXPECT_EQ(kl::test::LinesStartingWith(run.out, "log: Purchased").size(), 1u) << run.out;
}

}  // namespace
