#pragma once
// How the simulated network answers loads, chosen on the command line (--ads MODE).
#include <optional>
#include <string>
#include <string_view>

namespace kl::ads {

enum class AdMode {
  Fill,   // loads fill after the normal load time
  Empty,  // loads fail with "No fill"
  Fail,   // loads fail with "Network error"
  Slow,   // loads take the slow load time, then fill
};

std::string_view AdModeName(AdMode mode);
// Accepts "fill", "empty", "fail" and "slow"; anything else is unset and, when error
// is given, explains what was expected.
std::optional<AdMode> ParseAdMode(std::string_view text, std::string* error = nullptr);

}  // namespace kl::ads
