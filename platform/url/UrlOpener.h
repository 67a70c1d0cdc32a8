#pragma once
// Opens an address in the store or the browser. Every request is traced as "url: LINK";
// the window installs a handler that asks the desktop (SDL_OpenURL), and without one
// (headless) nothing is opened. Only http and https addresses are passed on: a link comes from
// configuration or the network, and another scheme could start any program the desktop
// maps to it.
#include <functional>
#include <string_view>

namespace kl {

class UrlOpener {
 public:
  using Handler = std::function<void(std::string_view link)>;

  // True when the link was handed on (to the handler, if one is installed). An empty
  // link opens nothing and is not an error worth a log line; another scheme is logged.
  static bool Open(std::string_view link);
  static void SetHandler(Handler handler);
  static bool IsWebLink(std::string_view link);
};

}  // namespace kl
