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

namespace {

// The controls page over the menu: a click on an action's key face waits for a key,
// the next key is stored, and a key two driving actions share is named under the table.
TEST(Rebinding, TheControlsPageStoresTheNextKeyAndNamesSharedOnes) {
  kl::test::ScratchFolder dir{"kerbline-controls-page"};
  const std::string script =
      "wait 2\n"
      "click Canvas/Settings Panel/Controls\n"
      "frames 12\n"
      "expect-text \"Canvas/Controls Panel/Conflicts\" \"No two actions share a key.\"\n"
      "click \"Canvas/Controls Panel/Row Camera/Key\"\n"
      "frames 2\n"
      "expect-text \"Canvas/Controls Panel/Row Camera/Key/Label\" \"Press a key\"\n"
      "key w\n"
      "frames 3\n"
      "expect-pref Bind.Camera w\n"
      "expect-text \"Canvas/Controls Panel/Row Camera/Key/Label\" W\n"
      "expect-text \"Canvas/Controls Panel/Conflicts\" \"Shared: W: Accelerate and Camera view\"\n"
      "click \"Canvas/Controls Panel/Reset\"\n"
      "frames 2\n"
      "expect-text \"Canvas/Controls Panel/Row Camera/Key/Label\" C\n"
      "expect-text \"Canvas/Controls Panel/Conflicts\" \"No two actions share a key.\"\n";
  kl::test::ProgramOutcome run = kl::test::PlayScript(dir.path(), script, "--headless --ads empty --seed 1");
  EXPECT_EQ(run.exitCode, 0) << run.out;
}

}  // namespace

namespace {

// The display and sound page stores what it shows: volumes step by ten and stop at the
// ends, fullscreen is a stored switch the window follows.
TEST(DisplaySoundPage, VolumesStepWithinTheirRangeAndFullscreenIsStored) {
  kl::test::ScratchFolder dir{"kerbline-display-page"};
  const std::string script =
      "pref-int Sound.Engine 10\n"
      "wait 2\n"
      "click Canvas/Settings Panel/Display\n"
      "frames 12\n"
      "expect-text \"Canvas/Display Panel/Engine Volume/Value\" \"10 %\"\n"
      "click \"Canvas/Display Panel/Engine Volume/Down\"\n"
      "click \"Canvas/Display Panel/Engine Volume/Down\"\n"
      "expect-pref Sound.Engine 0\n"
      "click \"Canvas/Display Panel/Effects Volume/Up\"\n"
      "expect-pref Sound.Effects 100\n"
      "click \"Canvas/Display Panel/Effects Volume/Down\"\n"
      "frames 2\n"
      "expect-text \"Canvas/Display Panel/Effects Volume/Value\" \"90 %\"\n"
      "click \"Canvas/Display Panel/Fullscreen\"\n"
      "expect-pref Display.Fullscreen 1\n";
  kl::test::ProgramOutcome run = kl::test::PlayScript(dir.path(), script, "--headless --ads empty --seed 1");
  EXPECT_EQ(run.exitCode, 0) << run.out;
}

}  // namespace
