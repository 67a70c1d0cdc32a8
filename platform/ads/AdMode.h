#pragma once
// How the simulated network answers loads, chosen on the command line:
//   --ads MODE[,late-banners]
// MODE is fill, empty, fail, slow or fail-first:N; late-banners makes every banner
// take its slot some seconds after its load would have filled.
#include <optional>
#include <string>
#include <string_view>

namespace kl::ads {

enum class AdMode {
  Fill,       // loads fill after the normal load time
  Empty,      // loads fail with "No fill"
  Fail,       // loads fail with "Network error"
  Slow,       // loads take the slow load time, then fill
  FailFirst,  // the first N loads fail with "Network error", then loads fill
};

struct AdModeChoice {
  AdMode mode = AdMode::Fill;
  int failFirst = 0;         // N of fail-first:N
  bool lateBanners = false;  // ",late-banners"
  bool operator==(const AdModeChoice&) const = default;
};

std::string_view AdModeName(AdMode mode);  // "fail-first" for FailFirst
// Anything malformed is unset and, when error is given, explains what was expected.
std::optional<AdModeChoice> ParseAdMode(std::string_view text, std::string* error = nullptr);

}  // namespace kl::ads
