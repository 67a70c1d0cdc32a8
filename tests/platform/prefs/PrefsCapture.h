#pragma once
// Collects log and trace lines for the length of one test.
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace kl::testing {

class PrefsCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  PrefsCapture() {
    SetLogSink([this](LogLevel level, std::string_view text) {
      logs.push_back({level, std::string(text)});
    });
    SetTraceSink([this](std::string_view kind, std::string_view text) {
      if (kind == "pref") prefs.emplace_back(text);
    });
  }
  ~PrefsCapture() {
    SetLogSink({});
    SetTraceSink({});
  }

  int Count(LogLevel level) const {
    int n = 0;
    for (const Line& line : logs) n += line.level == level;
    return n;
  }

  std::vector<Line> logs;
  std::vector<std::string> prefs;  // "KEY=VALUE" of each write
};

}  // namespace kl::testing
