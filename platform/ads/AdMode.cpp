/*
 * Translates between ad modes and their command-line spelling. ParseAdMode strips the optional
 * banner suffix first, then compares the rest with the names from AdModeName, and tries the
 * counted form last.
 */
#include "platform/ads/AdMode.h"

#include <array>
#include <charconv>

namespace kl::ads {
namespace {

// FailFirst is left out because it needs a count, so a bare "fail-first" is refused.
constexpr std::array kPlainModes = {AdMode::Fill, AdMode::Empty, AdMode::Fail, AdMode::Slow};
constexpr std::string_view kFailFirst = "fail-first:";
constexpr std::string_view kLateBanners = ",late-banners";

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
    case AdMode::FailFirst:
      return "fail-first";
  }
  return "unknown";
}

std::optional<AdModeChoice> ParseAdMode(std::string_view text, std::string* error) {
  AdModeChoice choice;
  std::string_view mode = text;
  // Strictly longer, so the suffix with no mode before it is not stripped and ends in the error.
  if (mode.size() > kLateBanners.size() && mode.ends_with(kLateBanners)) {
    choice.lateBanners = true;
    mode.remove_suffix(kLateBanners.size());
  }
  for (AdMode plain : kPlainModes) {
    if (AdModeName(plain) != mode) continue;
    choice.mode = plain;
    return choice;
  }
  if (mode.starts_with(kFailFirst)) {
    const std::string_view count = mode.substr(kFailFirst.size());
    int n = -1;
    const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
    // The whole remainder must be one number: "fail-first:3" gives n = 3, while "3x" stops before
    // the end, "-1" is negative, and a value too large for int sets ec.
    if (ec == std::errc() && end == count.data() + count.size() && !count.empty() && n >= 0) {
      choice.mode = AdMode::FailFirst;
      choice.failFirst = n;
      return choice;
    }
  }
  if (error) {
    *error = "unknown ad mode '" + std::string(text) +
             "' (expected fill, empty, fail, slow or fail-first:N, optionally followed by ,late-banners)";
  }
  return std::nullopt;
}

}  // namespace kl::ads
