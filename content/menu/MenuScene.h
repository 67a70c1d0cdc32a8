#pragma once
// "Selection", the menu scene: the main menu with the player's name and the settings
// panel, the garage and level selection.
#include <string_view>

namespace kl::content {

inline constexpr std::string_view kMenuScene = "Selection";
// The result screen's menu button uses this name for the same scene.
inline constexpr std::string_view kMainMenuScene = "Main Menu";

void BuildMenu();

}  // namespace kl::content
