#pragma once
// Opens an outside address (a store page, a web page) in the system's browser. Every
// request is traced as "url: LINK"; an empty link opens nothing. Headless and in tests
// no browser is installed, so nothing opens beyond the trace line.
#include <functional>
#include <string_view>

namespace kl {

class UrlOpener {
 public:
  using Backend = std::function<void(std::string_view link)>;

  static void Open(std::string_view link);
  // The windowed game hands links to SDL_OpenURL.
  static void UseSystemBrowser();
  // Tests install a recorder; an empty backend opens nothing.
  static void SetBackend(Backend backend);
};

}  // namespace kl
