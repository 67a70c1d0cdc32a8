#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using Outcome = kl::test::ProgramOutcome;

// Runs the real program headless in a fresh data folder with a script.
class Headless : public ::testing::Test {
 protected:
  Outcome Play(const std::string& script, const std::string& flags = "--trace") {
    return kl::test::PlayScript(dir_, script, "--headless " + flags);
  }

  static std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
    return kl::test::LinesStartingWith(text, prefix);
  }

  kl::test::ScratchFolder scratch_{"kerbline-headless"};
  const fs::path& dir_ = scratch_.path();
};

TEST_F(Headless, LevelTimesOutWithEventsInOrderAndFailPanel) {
  Outcome r = Play(
      "pref-int Level 3\n"
      "pref-int Vehicle 2\n"
      "load Game Play\n"
      "wait 100\n"
      "expect-active Canvas/Level Failed\n"
      "expect-inactive Canvas/Level Complete\n",
      "--trace --scene Selection");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::vector<std::string> wanted{"scene: Game Play", "event: Level 3 start with car 2", "event: Level 3 Time Up"};
  std::vector<std::string> seen;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);)
    if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) seen.push_back(line);
  EXPECT_EQ(seen, wanted) << r.out;
  // Every preferences write is traced, the script's among them, in order.
  std::vector<std::string> prefs = Lines(r.out, "pref: ");
  auto level = std::find(prefs.begin(), prefs.end(), "pref: Level=3");
  ASSERT_NE(level, prefs.end()) << r.out;
  EXPECT_EQ(*(level + 1), "pref: Vehicle=2");
  // The events also reach the analytics file.
  std::ifstream events(dir_ / "data" / "analytics.jsonl");
  std::string all((std::istreambuf_iterator<char>(events)), {});
  EXPECT_NE(all.find("Level 3 Time Up"), std::string::npos);
}

// `tree` names every component by its plain class name, whichever layer it comes from:
// the engine's and the interface's (platform), the game's own, none with a namespace.
TEST_F(Headless, TreeShowsPlainComponentNames) {
  Outcome r = Play("frames 2\ntree\npref-int Level 1\nload Game Play\nframes 2\ntree\n", "--scene Selection");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* name : {"SceneCamera", "RectTransform", "Button", "Circling", "MainMenu", "GameManager",
                           "Minimap", "MinimapView", "HudGauges", "VehicleController", "NightLamps"})
    EXPECT_NE(r.out.find(name), std::string::npos) << name;
  EXPECT_EQ(r.out.find("::"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("anonymous"), std::string::npos);
}

TEST_F(Headless, PreferencesOutliveTheRun) {
  ASSERT_EQ(Play("pref-int Cash 750\npref-string PlayerName Ada Lovelace\n").exitCode, 0);
  Outcome r = Play("expect-pref Cash 750\nexpect-pref PlayerName Ada Lovelace\nexpect-pref Gold 0\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(Headless, FailedExpectationExitsOneMalformedScriptExitsTwoBeforeRunning) {
  Outcome failed = Play("expect-pref Cash 5\n");
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.out.find("expect failed: line 1: pref 'Cash' is (missing), expected 5"), std::string::npos)
      << failed.out;

  Outcome malformed = Play("pref-int Cash 5\njump\n");
  EXPECT_EQ(malformed.exitCode, 2);
  EXPECT_NE(malformed.out.find("script line 2: unknown command 'jump'"), std::string::npos);
  EXPECT_TRUE(Lines(malformed.out, "scene: ").empty());  // nothing ran
}

// What cannot run as written ends the run with 2 before the first frame: nothing is
// traced, no scene is built.
TEST_F(Headless, ScriptsThatCannotRunAsWrittenExitTwoBeforeRunning) {
  fs::create_directories(dir_ / "folder.txt");
  ASSERT_EQ(mkfifo((dir_ / "fifo.txt").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string flags;  // after --headless --trace --data-dir
    std::string script;
    std::string message;
  };
  const Case cases[] = {
      {"endless wait", "", "pref-int Cash 5\nwait inf\n", "script line 2: wait needs seconds from 0 to 86400, not 'inf'"},
      {"endless frames", "", "frames 9000000000000000000\n", "script line 1: frames needs a whole number"},
      {"silent wait", "", "wait nan\n", "script line 1: wait needs seconds"},
      {"unknown scene", "", "pref-int Cash 5\nwait 1\nload Nowhere\n", "script line 3: no scene named 'Nowhere'"},
      {"a folder", "--script " + (dir_ / "folder.txt").string(), "", "cannot read script"},
      {"a missing file", "--script " + (dir_ / "missing.txt").string(), "", "cannot read script"},
      {"a device without end", "--script /dev/zero", "", "is not a regular file"},
      {"a FIFO nobody writes", "--script " + (dir_ / "fifo.txt").string(), "", "is not a regular file"},
      {"a key nothing presses", "", "key escape\nkey nosuchkey\n", "script line 2: key: no key named 'nosuchkey'"},
      {"a screenshot headless", "--screenshot " + (dir_ / "shot.png").string(), "", "--screenshot needs a window"},
  };
  for (const Case& c : cases) {
    Outcome r = c.flags.empty() ? Play(c.script)
                                : kl::test::RunProgram("--headless --trace --data-dir " + (dir_ / "data").string() +
                                                       " " + c.flags);
    EXPECT_EQ(r.exitCode, 2) << c.name << "\n" << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << c.name << "\n" << r.out << r.err;
    EXPECT_TRUE(Lines(r.out, "scene: ").empty()) << c.name;
    EXPECT_TRUE(Lines(r.out, "pref: ").empty()) << c.name;
  }
}

TEST_F(Headless, ClickDrivesButtonsByPathNameOrLabel) {
  Outcome r = Play(
      "frames 1\n"
      "click Done\n"  // the settings panel a first run opens over the menu
      "frames 12\n"
      "click Canvas/Main Menu/Play\n"
      "frames 1\n"
      "expect-active Canvas/Vehicle Selection\n"
      "click nothing-here\n",
      "--scene Selection");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("no active button named or labelled 'nothing-here'"), std::string::npos) << r.out;
}

// A scripted press goes in as a player's does, so it meets what a player's meets: a
// panel opened over the button, an advert over everything.
TEST_F(Headless, ScriptedPressesMeetWhatAPlayersPressMeets) {
  // Fill mode: the first pause starts the network, the second, three seconds on, shows
  // its advert, which stays up five seconds headless.
  const std::string advertUp =
      "pref-int Level 1\n"
      "load Game Play\n"
      "frames 3\n"
      "click Pause Button\n"
      "wait 3\n"
      "click Resume\n"
      "click Pause Button\n"
      "frames 3\n";
  struct Case {
    const char* name;
    std::string flags, script;
    int exitCode;
    const char* message;  // in the output, or nullptr
  };
  const Case cases[] = {
      {"first-run settings over the menu", "--scene Selection", "frames 2\nclick Canvas/Main Menu/Play\n", 1,
       "click Canvas/Main Menu/Play: button 'Canvas/Main Menu/Play' is covered by 'Canvas/Settings Panel'"},
      {"closed first", "--scene Selection",
       "frames 2\nclick Done\nframes 12\nclick Canvas/Main Menu/Play\nexpect-active Canvas/Vehicle Selection\n", 0,
       nullptr},
      {"a click under an advert", "--scene Selection --ads fill",
       advertUp + "click Resume\nexpect-active Canvas/Pause Panel\n", 0,
       "log: script: an advert covers the screen; it took the press on 'Resume'"},
      {"a touch on an advert", "--scene Selection --ads fill",
       advertUp + "touch 640 346\nwait 6\nexpect-active Canvas/Pause Panel\n", 0, nullptr},
  };
  for (const Case& c : cases) {
    Outcome r = Play(c.script, "--trace " + c.flags);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.out;
    if (c.message) {
      EXPECT_NE(r.out.find(c.message), std::string::npos) << c.name << "\n" << r.out;
    }
    fs::remove_all(dir_ / "data");
  }
}

std::string Clock(int seconds) { return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60); }

int LevelOneTimeLimit() {
  std::ifstream in(std::string(KERBLINE_SOURCE_DIR) + "/content/levels/level01.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  auto at = text.find("\"timeLimit\"");
  return std::stoi(text.substr(text.find(':', at) + 1));
}

TEST_F(Headless, PauseFreezesTheCountdownAndAsksForAnAdvert) {
  int limit = LevelOneTimeLimit();
  std::string script =
      "pref-int Level 1\n"
      "load Game Play\n"
      "wait 3.2\n"  // the start card's count, then a moment of play
      "click Pause Button\n"
      "frames 1\n"
      "expect-active Canvas/Pause Panel\n"
      "expect-text Canvas/HUD/Time " + Clock(limit - 1) + "\n"
      "wait 10\n"
      "expect-text Canvas/HUD/Time " + Clock(limit - 1) + "\n"
      "click Resume\n"
      "wait 2\n"
      "expect-inactive Canvas/Pause Panel\n"
      "expect-text Canvas/HUD/Time " + Clock(limit - 3) + "\n";
  Outcome r = Play(script, "--trace --scene Selection");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_FALSE(Lines(r.out, "ad: second-network show video").empty()) << r.out;
}

// Whatever the ad network does, pausing, resuming and going home keep the game going.
TEST_F(Headless, EveryAdModeLeavesTheGameRunning) {
  const std::string script =
      "pref-int Level 5\n"
      "load Game Play\n"
      "frames 2\n"
      "click Pause Button\n"
      "wait 3\n"
      "click Resume\n"
      "click Pause Button\n"
      "wait 6\n"
      "click Home\n"
      "frames 40\n"
      "expect-active Canvas/Main Menu\n";
  struct Case {
    const char* mode;
    bool shows;
  };
  for (Case c : {Case{"fill", true}, Case{"empty", false}, Case{"fail", false}, Case{"slow", true}}) {
    Outcome r = Play(script, std::string("--trace --scene Selection --ads ") + c.mode);
    EXPECT_EQ(r.exitCode, 0) << c.mode << "\n" << r.out;
    EXPECT_EQ(!Lines(r.out, "ad: second-network open").empty(), c.shows) << c.mode << "\n" << r.out;
  }
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Menu keys headless as in the window: Down selects the first button that can be
// pressed (not one under the open settings panel), and one Return does one thing.
TEST_F(Headless, MenuKeysSelectReachableButtonsAndOnePressActsOnce) {
  Outcome r = Play(
      "wait 2\n"
      "key down\n"      // the first-run settings panel covers the menu
      "frames 2\n"
      "key return\n"
      "frames 3\n"
      "expect-inactive Canvas/Vehicle Selection\n"
      "click Done\n"
      "frames 12\n"
      "key down\n"
      "frames 2\n"
      "key return\n"
      "frames 3\n"
      "expect-active Canvas/Vehicle Selection\n"
      "expect-inactive Canvas/Level Selection\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

// A new player's whole road through the menu, by clicks only, then a fresh run and
// the .NET formatter reading what it saved.
TEST_F(Headless, MenuRoadFromSplashToLevelAndHome) {
  std::string scripts = std::string(KERBLINE_SOURCE_DIR) + "/tests/app/scripts/";
  Outcome first = Play(ReadFile(scripts + "menu_road.txt"), "--trace");
  ASSERT_EQ(first.exitCode, 0) << first.out;
  std::vector<std::string> scenes = Lines(first.out, "scene: ");
  EXPECT_EQ(scenes, (std::vector<std::string>{"scene: Splash", "scene: Selection", "scene: Game Play",
                                              "scene: Selection"}));
  EXPECT_FALSE(Lines(first.out, "event: Level 1 start with car 2").empty());

  Outcome again = Play(ReadFile(scripts + "menu_road_after.txt"));
  EXPECT_EQ(again.exitCode, 0) << again.out;

  fs::path save = dir_ / "data" / "vehiclesInfo.dat";
  ASSERT_TRUE(fs::exists(save));
  if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "Mono is not installed; the interop tests cover the format with fixtures";
  fs::path exe = dir_ / "Kerbline.exe";  // the assembly name the save file refers to
  std::string build = "mcs -nologo -out:" + exe.string() + " " + KERBLINE_SOURCE_DIR +
                      "/tests/interop/VehicleInfoInterop.cs >/dev/null 2>&1";
  ASSERT_EQ(std::system(build.c_str()), 0);
  FILE* p = popen(("mono " + exe.string() + " dump " + save.string() + " 2>&1").c_str(), "r");
  std::string dump;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) dump.append(buf, n);
  EXPECT_EQ(pclose(p), 0) << dump;
  EXPECT_EQ(dump.substr(0, 2), "7\n") << dump;  // one record per vehicle
}

}  // namespace
