#pragma once
// "Game Play": every level and every vehicle as inactive objects, the level manager,
// the driving interface and the pause and result panels.
#include <string_view>

namespace kl::content {

inline constexpr std::string_view kGamePlayScene = "Game Play";
inline constexpr int kLevelCount = 20;

void BuildGamePlay();

}  // namespace kl::content
