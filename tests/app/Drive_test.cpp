#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using Outcome = kl::test::ProgramOutcome;

// The driving bot plays level 1 (the run is started with --bot): it drives at once, as a
// player who goes straight for the pedal, so the start card goes in its first frames.
const std::string kDrive =
    "pref-int Cash 500\n"
    "pref-int UnlockedLevels 1\n"
    "pref-int Level 1\n"
    "load Game Play\n"
    "frames 2\n"
    "expect-text \"Canvas/HUD/Tasks Done\" 0\n"
    "expect-inactive Canvas/Start Card\n"  // the bot's pedal ends it at once
    "wait 4\n"
    "expect-text \"Canvas/HUD/Tasks Done\" 1\n"
    "expect-inactive Canvas/Level Complete\n"
    "wait 40\n"
    "expect-active Canvas/Level Complete\n"
    "expect-inactive Canvas/Level Failed\n"
    // The panel's figures count up over a moment; let them settle.
    "wait 5\n";

class Drive : public ::testing::Test {
 protected:
  // Each run starts from an empty data folder, so only the script's own prefs are there.
  Outcome Play(const std::string& script, int seed) {
    fs::remove_all(dir_.path() / "data");
    return kl::test::PlayScript(dir_.path(), script, "--headless --trace --bot --ads empty --seed " + std::to_string(seed));
  }

  kl::test::ScratchFolder dir_{"kerbline-drive"};
};

// The game's own record of the run: scene changes, events and preference writes, in order.
std::vector<std::string> Story(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("pref: ", 0) == 0 || line.rfind("event: ", 0) == 0 || line.rfind("scene: ", 0) == 0)
      lines.push_back(line);
  return lines;
}

// The value of the first write of KEY at or after line `from` of the story, or -1.
int PrefAfter(const std::vector<std::string>& story, size_t from, const std::string& key) {
  const std::string prefix = "pref: " + key + "=";
  for (size_t i = from; i < story.size(); ++i)
    if (story[i].rfind(prefix, 0) == 0) return std::stoi(story[i].substr(prefix.size()));
  return -1;
}

TEST_F(Drive, LevelOneDrivenToTheEndPaysEarningAndTimeBonusAndUnlocksTheNext) {
  // Two seeds: the bonus rate (one or two cash a second) is a draw.
  for (int seed : {1, 2}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Outcome first = Play(kDrive, seed);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    std::vector<std::string> story = Story(first.out);
    size_t done = 0;
    while (done < story.size() && story[done] != "event: Level 1 Complete") ++done;
    ASSERT_LT(done, story.size()) << first.out;

    // Unlocking is written when the level ends, before the panel pays.
    size_t unlock = 0;
    while (unlock < story.size() && story[unlock] != "pref: UnlockedLevels=2") ++unlock;
    EXPECT_LT(unlock, done) << first.out;

    const int cash = PrefAfter(story, done, "Cash");
    const int taken = PrefAfter(story, done, "LevelTime");
    ASSERT_GT(taken, 0) << first.out;
    ASSERT_LT(taken, 66) << first.out;  // within the level's limit
    const int bonus = cash - 500 - 100;
    EXPECT_TRUE(bonus == taken || bonus == 2 * taken) << "bonus " << bonus << " for " << taken << " s";

    // The same seed again: the panel shows exactly what was paid and the store keeps it.
    const std::string shown = "expect-text \"Canvas/Level Complete/Level No\" 1\n"
                              "expect-text \"Canvas/Level Complete/Time Min\" " + std::to_string(taken / 60) + "\n"
                              "expect-text \"Canvas/Level Complete/Time Sec\" " + std::to_string(taken % 60) + "\n"
                              "expect-text \"Canvas/Level Complete/Earning\" 100\n"
                              "expect-text \"Canvas/Level Complete/Bonus\" " + std::to_string(bonus) + "\n"
                              "expect-text \"Canvas/Level Complete/Total\" " + std::to_string(100 + bonus) + "\n"
                              "expect-pref Cash " + std::to_string(cash) + "\n"
                              "expect-pref UnlockedLevels 2\n";
    Outcome second = Play(kDrive + shown, seed);
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(Story(second.out), story);
  }
}

}  // namespace
