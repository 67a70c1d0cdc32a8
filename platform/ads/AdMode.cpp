#include "platform/ads/AdMode.h"

#include <array>

namespace kl::ads {
namespace {

constexpr std::array kModes = {AdMode::Fill, AdMode::Empty, AdMode::Fail, AdMode::Slow};

}  // namespace

std::string_view AdModeName(AdMode mode) {
  switch (mode) {
    case AdMode::Fill:
      return "fill";
    case AdMode::Empty:
      return "empty";
    case AdMode::Fail:
      return "fail";
    case AdMode::Slow:
      return "slow";
  }
  return "unknown";
}

std::optional<AdMode> ParseAdMode(std::string_view text, std::string* error) {
  for (AdMode mode : kModes) {
    if (AdModeName(mode) == text) return mode;
  }
  if (error) {
    *error = "unknown ad mode '" + std::string(text) + "' (expected fill, empty, fail or slow)";
  }
  return std::nullopt;
}

}  // namespace kl::ads
