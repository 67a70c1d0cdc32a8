#pragma once
// Sprite names the map's drawing layer knows, so builders and the drawer agree.
#include <string_view>

namespace kl::MinimapIcon {

inline constexpr std::string_view kTraffic = "traffic";
inline constexpr std::string_view kObjective = "objective";
inline constexpr std::string_view kHandOver = "hand-over";

}  // namespace kl::MinimapIcon
