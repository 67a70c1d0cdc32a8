#pragma once
// Outcome of a file operation: success, or a reason fit for the log.
#include <string>

namespace kl {

struct IoResult {
  bool ok = true;
  std::string reason;

  static IoResult Ok() { return {}; }
  static IoResult Fail(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace kl
