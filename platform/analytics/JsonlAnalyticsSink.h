#pragma once
// Appends each event as one line, {"event":"NAME","time":SECONDS}, to a file. The
// file is opened once for appending; every line goes out in a single write so lines
// from one run stay whole. A file that cannot be opened or written is reported once
// in the log and events are then dropped; the game carries on.
#include <filesystem>
#include <string>

#include "platform/analytics/AnalyticsSink.h"

namespace kl {

class JsonlAnalyticsSink : public AnalyticsSink {
 public:
  explicit JsonlAnalyticsSink(std::filesystem::path file);
  ~JsonlAnalyticsSink() override;
  JsonlAnalyticsSink(const JsonlAnalyticsSink&) = delete;
  JsonlAnalyticsSink& operator=(const JsonlAnalyticsSink&) = delete;

  void Record(std::string_view name, std::int64_t unixSeconds) override;

  // The line written for one event, newline included. Bytes that are not UTF-8 are
  // replaced with U+FFFD so the line is always valid JSON.
  static std::string FormatLine(std::string_view name, std::int64_t unixSeconds);

 private:
  void ReportOnce(const std::string& what);

  std::filesystem::path file_;
  int fd_ = -1;
  bool reported_ = false;
};

}  // namespace kl
