#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

// Level 1's first checkpoint lies on the straight road ahead: the pedal alone gets there.
std::string DriveWith(const std::string& key) {
  return "pref-int Cash 500\n"
         "pref-int UnlockedLevels 1\n"
         "pref-int Level 1\n"
         "load Game Play\n"
         "frames 2\n"
         "expect-active Canvas/Start Card\n"
         "hold " + key + " 6\n"
         "frames 2\n";
}

// The binding is stored by one run and read by the next, as a player's settings are.
TEST(Rebinding, AStoredKeyDrivesTheCarAndTheOldKeyNoLonger) {
  kl::test::ScratchFolder dir{"kerbline-rebind"};
  const std::string flags = "--headless --ads empty --seed 1";
  kl::test::ProgramOutcome store =
      kl::test::PlayScript(dir.path(), "pref-string Bind.Accelerate i\nquit\n", flags);
  ASSERT_EQ(store.exitCode, 0) << store.out;

  kl::test::ProgramOutcome rebound = kl::test::PlayScript(
      dir.path(), DriveWith("i") + "expect-inactive Canvas/Start Card\nwait 5\nexpect-text \"Canvas/HUD/Tasks Done\" 1\n",
      flags);
  EXPECT_EQ(rebound.exitCode, 0) << rebound.out;

  kl::test::ProgramOutcome old = kl::test::PlayScript(
      dir.path(), DriveWith("up") + "expect-active Canvas/Start Card\nexpect-text \"Canvas/HUD/Tasks Done\" 0\n", flags);
  EXPECT_EQ(old.exitCode, 0) << old.out;
}

}  // namespace
