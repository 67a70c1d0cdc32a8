/*
 * Checks that a LogWarning line reaches both the log sink and, under the kind "log", the trace
 * sink, while TraceLine reaches the trace sink with the kind it is given.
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
  // Both sinks hold references to local vectors, so they have to be removed before the test
  // returns.
  SetLogSink({});
  SetTraceSink({});
  EXPECT_EQ(logs, std::vector<std::string>{"careful"});
  EXPECT_EQ(traces, (std::vector<std::string>{"log: careful", "event: Level 1 Complete"}));
}

}  // namespace
}  // namespace kl
