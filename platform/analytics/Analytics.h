#pragma once
// Named custom events. Each one prints the trace line "event: NAME" and goes to the
// current sink: nothing before Open, the JSON-lines file after it, or whatever a test
// installs. Main thread only.
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/analytics/AnalyticsSink.h"

namespace kl {

class Analytics {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";

  // Appends events to analytics.jsonl in the data folder from now on.
  static void Open(const std::filesystem::path& dataFolder);
  // Replaces the sink; null leaves only the trace line.
  static void SetSink(std::unique_ptr<AnalyticsSink> sink);
  static void Close() { SetSink(nullptr); }

  static void CustomEvent(std::string_view name);
};

}  // namespace kl
