#pragma once
// Where recorded events go. The game ships with the JSON-lines file; tests put in
// their own to see which events were recorded.
#include <cstdint>
#include <string_view>

namespace kl {

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Record(std::string_view name, std::int64_t unixSeconds) = 0;
};

}  // namespace kl
