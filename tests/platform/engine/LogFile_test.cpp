/*
 * Checks the log file on a real disk: where its folder lies, how older runs are renamed when a new
 * one opens, when a long run starts over, and what is left behind by a crash. The fixture gives
 * each of its tests a new temporary folder and afterwards restores the global log sink and level.
 * The crash cases die in a child process, and the parent then reads the note from the shared
 * folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/LogFile.h"

namespace kl {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "kerbline-logfile-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    // Not created here, so Open has to make the folder itself in tests that do not.
    dir = fs::path(tmpl) / "state";
    SetLogSink([](LogLevel, std::string_view) {});  // keep stderr quiet
  }
  void TearDown() override {
    // The log, its sink and its level are global to the process, so they are put back before the
    // next test; the file is closed before its folder is removed.
    LogFile::Close();
    SetLogSink({});
    SetLogLevel(LogLevel::Info);
    fs::remove_all(dir.parent_path());
  }
  fs::path dir;
};

TEST(LogFileFolder, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* want;
  };
  // An unset, empty or relative first value falls back to the home folder; without an absolute
  // home either, the result is an empty path.
  const Case cases[] = {
      {"/x/state", "/home/p", "/x/state/kerbline"},
      {nullptr, "/home/p", "/home/p/.local/state/kerbline"},
      {"", "/home/p", "/home/p/.local/state/kerbline"},
      {"relative", "/home/p", "/home/p/.local/state/kerbline"},
      {nullptr, nullptr, ""},
      {nullptr, "rel", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LogFile::StateFolder(c.xdg, c.home), fs::path(c.want)) << (c.xdg ? c.xdg : "null");
}

TEST_F(LogFileTest, StartsFreshAndKeepsTheLastFewBehindIt) {
  fs::create_directories(dir);
  // Fills every slot, the current log and each kept one. Opening then moves each up by one: run 0
  // goes to .1 and run 2 to .3. Each temporary stream closes at once, so its text is on disk
  // before Open.
  for (int n = 0; n <= LogFile::kKept; ++n)
    std::ofstream(dir / (std::string(LogFile::kName) + (n ? "." + std::to_string(n) : ""))) << "run " << n;
  std::string why;
  ASSERT_TRUE(LogFile::Open(dir, why)) << why;
  SetLogLevel(LogLevel::Warning);
  Log("quiet");
  LogWarning("careful");
  LogError("broken");
  LogFile::Close();
  LogWarning("after close");

  const std::string now = Read(dir / LogFile::kName);
  EXPECT_EQ(now.find("quiet"), std::string::npos);
  EXPECT_NE(now.find("[warning] careful\n"), std::string::npos) << now;
  EXPECT_NE(now.find("[error] broken\n"), std::string::npos);
  EXPECT_EQ(now.find("after close"), std::string::npos);
  EXPECT_EQ(Read(dir / "kerbline.log.1"), "run 0");
  EXPECT_EQ(Read(dir / "kerbline.log.3"), "run 2");  // run 3 was the oldest and is gone
  EXPECT_FALSE(fs::exists(dir / "kerbline.log.4"));
}

TEST_F(LogFileTest, ALongRunStartsOverInsteadOfGrowing) {
  std::string why;
  ASSERT_TRUE(LogFile::Open(dir, why)) << why;
  const std::string line(500, 'x');
  int lines = 0;
  // The cap ends the loop after about 5 MB if the log is never turned over.
  for (; !fs::exists(dir / "kerbline.log.1") && lines < 10000; ++lines) Log(line);
  Log("latest");
  LogFile::Close();
  EXPECT_LT(fs::file_size(dir / LogFile::kName), 2000u);
  EXPECT_NE(Read(dir / LogFile::kName).find("latest"), std::string::npos);
  EXPECT_GE(fs::file_size(dir / "kerbline.log.1"), LogFile::kMaxBytes);
}

TEST_F(LogFileTest, AnUnwritableFolderIsReportedNotFatal) {
  fs::create_directories(dir.parent_path());
  // A plain file in the folder's place makes Open fail even for root, which permission bits would
  // not.
  std::ofstream(dir) << "a file where the folder should be";
  std::string why;
  EXPECT_FALSE(LogFile::Open(dir, why));
  EXPECT_NE(why.find(dir.string()), std::string::npos) << why;
  LogWarning("still logs");  // no file, no crash
}

void Segfault(const fs::path& dir) {
  LogFile::InstallCrashNote(dir, "kerbline 9.9");
  raise(SIGSEGV);
}

void Throw(const fs::path& dir) {
  LogFile::InstallCrashNote(dir, "kerbline 9.9");
  // What an exception escaping main or a thread ends in.
  try {
    throw std::runtime_error("the garage has no floor");
  } catch (...) {
    // Called inside the handler, while the exception is still current, so its message can be
    // reached for the note.
    std::terminate();
  }
}

TEST_F(LogFileTest, AFatalFaultLeavesACrashNote) {
  // Forked, not run again from the start: the child must write into this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  // The child must still die of the signal itself: writing the note may not turn the crash into a
  // normal exit.
  EXPECT_EXIT(Segfault(dir), ::testing::KilledBySignal(SIGSEGV), "");
  const std::string segv = Read(dir / LogFile::kCrashNote);
  EXPECT_NE(segv.find("kerbline 9.9 stopped: signal SIGSEGV"), std::string::npos) << segv;

  EXPECT_EXIT(Throw(dir), ::testing::KilledBySignal(SIGABRT), "");
  const std::string thrown = Read(dir / LogFile::kCrashNote);
  EXPECT_NE(thrown.find("kerbline 9.9 stopped: an uncaught exception: the garage has no floor"),
            std::string::npos)
      << thrown;
}

}  // namespace
}  // namespace kl
