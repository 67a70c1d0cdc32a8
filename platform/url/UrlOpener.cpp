#include "platform/url/UrlOpener.h"

#include <SDL.h>

#include <string>

#include "platform/engine/Log.h"

namespace kl {
namespace {

UrlOpener::Backend& CurrentBackend() {
  static UrlOpener::Backend backend;
  return backend;
}

}  // namespace

void UrlOpener::Open(std::string_view link) {
  TraceLine("url", link);
  if (link.empty()) return;  // an unset link in the shipped table: nowhere to go
  if (const Backend& backend = CurrentBackend()) backend(link);
}

void UrlOpener::UseSystemBrowser() {
  SetBackend([](std::string_view link) {
    const std::string text(link);
    if (SDL_OpenURL(text.c_str()) != 0) LogWarning("url: cannot open '" + text + "': " + SDL_GetError());
  });
}

void UrlOpener::SetBackend(Backend backend) { CurrentBackend() = std::move(backend); }

}  // namespace kl
