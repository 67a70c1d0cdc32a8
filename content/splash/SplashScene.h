#pragma once
// The two loading screens: the splash that loads the menu behind a slider, and the
// gameplay loading screen that fills an image before the level is shown.
#include <string_view>

namespace kl::content {

inline constexpr std::string_view kSplashScene = "Splash";
// The loading screen's own name; it leads on to "Game Play".
inline constexpr std::string_view kGamePlayLoadingScene = "GamePlay";

void BuildSplash();
void BuildGamePlayLoading();

}  // namespace kl::content
