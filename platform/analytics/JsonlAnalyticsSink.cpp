/*
 * Formats events as JSON lines and appends them through one descriptor, held from construction to
 * destruction; a negative descriptor turns later records into no-ops.
 */
#include "platform/analytics/JsonlAnalyticsSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace kl {

JsonlAnalyticsSink::JsonlAnalyticsSink(std::filesystem::path file) : file_(std::move(file)) {
  fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) ReportOnce("cannot open " + file_.string() + ": " + std::strerror(errno));
}

JsonlAnalyticsSink::~JsonlAnalyticsSink() {
  if (fd_ >= 0) ::close(fd_);
}

// ordered_json keeps insertion order, so "event" comes before "time". Indent -1 gives one line,
// and a newline inside a name is escaped.
std::string JsonlAnalyticsSink::FormatLine(std::string_view name, std::int64_t unixSeconds) {
  nlohmann::ordered_json line;
  line["event"] = std::string(name);
  line["time"] = unixSeconds;
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void JsonlAnalyticsSink::Record(std::string_view name, std::int64_t unixSeconds) {
  if (fd_ < 0) return;
  const std::string line = FormatLine(name, unixSeconds);
  std::size_t done = 0;
  // write may take only part of the line, so the loop goes on from `done`; EINTR is simply
  // retried.
  while (done < line.size()) {
    ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of 0 does not set errno, so ENOSPC is reported instead of a stale value.
      ReportOnce("cannot write " + file_.string() + ": " +
                 std::strerror(n == 0 ? ENOSPC : errno));
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

void JsonlAnalyticsSink::ReportOnce(const std::string& what) {
  if (reported_) return;
  reported_ = true;
  LogError("analytics: " + what + "; events are not saved");
}

}  // namespace kl
