// The real program driven by its --bot switch, headless, as the par tool runs it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProgramRun.h"

namespace {

// Level 5 is cleared with no steering in the script, so the outcome rests on --bot alone. The
// panel is looked for once, after the whole wait, so the level has to end within it.
TEST(BotSwitch, TheProgramsBotClearsAFireLevelAndSaysSo) {
  kl::test::ScratchFolder dir{"kerbline-bot"};
  // Level 5: driving to the hand-over, on foot to the hose, then the hose on the fire.
  const kl::test::ProgramOutcome run = kl::test::PlayScript(dir.path(),
                                                            "pref-int Level 5\n"
                                                            "load Game Play\n"
                                                            "wait 75\n"
                                                            "expect-active Canvas/Level Complete\n",
                                                            "--headless --trace --ads empty --bot");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const auto lines = kl::test::LinesStartingWith(run.out, "log: bot: ");
  // Exactly one line is wanted, so a clear logged twice fails as well. ASSERT also stops the test
  // before lines[0] would index an empty vector.
  ASSERT_EQ(lines.size(), 1u) << run.out;
  // rfind with position 0 matches only at the start of the line. The time after "in " is left
  // open, so a faster or slower drive still passes.
  EXPECT_EQ(lines[0].rfind("log: bot: level 5 vehicle 1 cleared in ", 0), 0u) << lines[0];
}

// The counterpart of the run above: level 1 is loaded without --bot and no task may get done.
TEST(BotSwitch, WithoutItNothingDrives) {
  kl::test::ScratchFolder dir{"kerbline-bot"};
  const kl::test::ProgramOutcome run = kl::test::PlayScript(dir.path(),
                                                            "pref-int Level 1\n"
                                                            "load Game Play\n"
                                                            "wait 10\n"
                                                            "expect-text \"Canvas/HUD/Tasks Done\" 0\n",
                                                            "--headless --trace --ads empty");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(kl::test::LinesStartingWith(run.out, "log: bot: ").empty());
}

}  // namespace
