#pragma once
// Collects analytics events the way the analytics service receives them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsSink.h"

namespace kl::test {

class EventRecorder : public AnalyticsSink {
 public:
  explicit EventRecorder(std::vector<std::string>& out) : out_(out) {}
  void Record(std::string_view name, std::int64_t) override { out_.emplace_back(name); }

 private:
  std::vector<std::string>& out_;
};

}  // namespace kl::test
