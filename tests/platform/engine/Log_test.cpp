/*
 * Checks that a log call reaches two separate sinks: the log sink, which obeys the level, and the
 * trace sink, where it arrives under the kind "log".
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace kl {
namespace {

TEST(Log, LinesReachSinkAndTraceAsLogKind) {
  std::vector<std::string> logs, traces;
  SetLogSink([&](LogLevel, std::string_view t) { logs.emplace_back(t); });
  SetTraceSink([&](std::string_view k, std::string_view t) {
    traces.push_back(std::string(k) + ": " + std::string(t));
  });
  LogWarning("careful");
  TraceLine("event", "Level 1 Complete");
  // Both sinks hold references to the local vectors, so they are cleared before those go away.
  SetLogSink({});
  SetTraceSink({});
  EXPECT_EQ(logs, std::vector<std::string>{"careful"});
  EXPECT_EQ(traces, (std::vector<std::string>{"log: careful", "event: Level 1 Complete"}));
}

TEST(Log, TheLevelQuietensTheLogButNotTheTrace) {
  struct Case {
    LogLevel level;
    std::vector<std::string> logged;
    std::vector<std::string> traced;
  };
  // Info, warning and error lines are traced at each level here, even when Error keeps the first
  // two out of the log. Debug lines differ: "d" is traced only in the Debug case.
  const Case cases[] = {
      {LogLevel::Info, {"info: i", "warning: w", "error: e"}, {"log: i", "log: w", "log: e"}},
      {LogLevel::Error, {"error: e"}, {"log: i", "log: w", "log: e"}},
      {LogLevel::Debug, {"debug: d", "info: i", "warning: w", "error: e"}, {"log: d", "log: i", "log: w", "log: e"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> logs, traces;
    SetLogSink([&](LogLevel l, std::string_view t) { logs.push_back(LogLevelName(l) + std::string(": ") + std::string(t)); });
    SetTraceSink([&](std::string_view k, std::string_view t) { traces.push_back(std::string(k) + ": " + std::string(t)); });
    SetLogLevel(c.level);
    LogDebug("d");
    Log("i");
    LogWarning("w");
    LogError("e");
    // The level is global, so it goes back to Info for whatever runs next.
    SetLogLevel(LogLevel::Info);
    SetLogSink({});
    SetTraceSink({});
    EXPECT_EQ(logs, c.logged) << LogLevelName(c.level);
    EXPECT_EQ(traces, c.traced) << LogLevelName(c.level);
  }
}

}  // namespace
}  // namespace kl
