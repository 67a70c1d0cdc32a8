/*
 * Checks the command line at two levels. The first tests hand argument lists straight to
 * ParseCommandLine and look at either the filled options or the error text; the later ones start
 * the real program and check its exit code, its output and where its log file ends up.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "tests/support/ProgramRun.h"

namespace kl::app {
namespace {

TEST(CommandLine, ParsesEveryOption) {
  // The list holds only the arguments, without the program's name in front.
  auto r = ParseCommandLine({"--headless", "--data-dir", "/tmp/x", "--scene", "Game Play", "--script",
                             "s.txt", "--trace", "--seed", "42", "--frames", "10", "--ads", "empty",
                             "--bot"});
  // ASSERT, because the next line dereferences the optional; on failure the parser's own message
  // is printed.
  ASSERT_TRUE(r.options) << r.error;
  const Options& o = *r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.trace);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.scene, "Game Play");
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.frames, 10);
  EXPECT_EQ(o.ads, "empty");
  EXPECT_TRUE(o.bot);
  EXPECT_FALSE(ParseCommandLine({"--headless"}).options->bot);
  // A screenshot needs a window: on its own it parses, headless it is refused below.
  EXPECT_EQ(ParseCommandLine({"--screenshot", "a.png"}).options->screenshot, "a.png");
}

// A refusal means no options at all plus the exact message, which quotes the offending word where
// there is one.
TEST(CommandLine, RejectsWhatItDoesNotKnow) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // "-3" is refused although it is an integer, so a sign does not count as part of a whole number.
  // In the last row each option is accepted alone and only the pair is refused.
  const Case cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"--scene"}, "--scene needs a value"},
      {{"--frames", "-3"}, "--frames needs a whole number, not '-3'"},
      {{"--seed", "x1"}, "--seed needs a whole number, not 'x1'"},
      {{"level1"}, "unknown option 'level1'"},
      {{"--log-level", "verbose"}, "--log-level is error, warn, info or debug, not 'verbose'"},
      {{"--log-level"}, "--log-level needs a value"},
      {{"--screenshot", "a.png", "--headless"}, "--screenshot needs a window; --headless draws nothing"},
  };
  for (const Case& c : cases) {
    auto r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.error, c.error);
  }
}

TEST(CommandLine, VersionAndLogLevel) {
  auto r = ParseCommandLine({"--version", "--log-level", "debug"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_TRUE(r.options->version);
  EXPECT_EQ(r.options->logLevel, "debug");
  // An empty command line is valid and leaves the log level at info.
  EXPECT_EQ(ParseCommandLine({}).options->logLevel, "info");
}

TEST(Program, PrintsItsVersion) {
  auto run = test::RunProgram("--version");
  EXPECT_EQ(run.exitCode, 0);
  // The whole output is compared, newline included, so a new version number has to be changed here
  // too.
  EXPECT_EQ(run.out, "kerbline 0.1\n");
}

// The log goes to the state folder, or beside the data of a run that names its own.
TEST(Program, KeepsItsLogInTheStateFolderOrTheDataFolder) {
  namespace fs = std::filesystem;
  test::ScratchFolder scratch;
  const fs::path state = scratch.path() / "state";
  const fs::path home = scratch.path() / "home";
  const char* oldState = getenv("XDG_STATE_HOME");
  const char* oldData = getenv("XDG_DATA_HOME");
  // The values are copied because setenv may invalidate what getenv returned. From here on the old
  // pointers only tell whether a variable was set, which an empty copy could not.
  const std::string keepState = oldState ? oldState : "", keepData = oldData ? oldData : "";
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  setenv("XDG_DATA_HOME", (scratch.path() / "data").c_str(), 1);
  auto run = test::RunProgram("--headless --frames 3 --log-level debug --trace");
  // Both variables are put back before the first check, so a failure below cannot leave later
  // tests with the scratch folders.
  oldState ? setenv("XDG_STATE_HOME", keepState.c_str(), 1) : unsetenv("XDG_STATE_HOME");
  oldData ? setenv("XDG_DATA_HOME", keepData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::ifstream in(state / "kerbline" / "kerbline.log");
  std::stringstream log;
  log << in.rdbuf();
  // The line sought is logged at debug level, hence --log-level debug above. If the file is
  // missing, the stream stays empty and the search fails.
  EXPECT_NE(log.str().find("[debug] log: " + (state / "kerbline" / "kerbline.log").string()), std::string::npos)
      << log.str();

  const fs::path own = scratch.path() / "own";
  auto second = test::RunProgram("--headless --frames 3 --data-dir " + own.string());
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_TRUE(fs::exists(own / "logs" / "kerbline.log"));
  EXPECT_FALSE(fs::exists(state / "kerbline" / "kerbline.log.1"));  // the first run's log stays put
}

}  // namespace
}  // namespace kl::app
