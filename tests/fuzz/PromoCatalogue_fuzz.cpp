// Any downloaded text: the catalogue reader returns a catalogue or nothing, never more
// than its cap of apps, and every app it returns gets a verdict on its names and links.
#include <cstdlib>
#include <string_view>

#include "game/promo/Apps.h"
#include "game/promo/PromoNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto apps = kl::Apps::Read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!apps) return 0;
  if (apps->list().size() > kl::Apps::kMaxApps) std::abort();
  for (const kl::PromoApp& app : apps->list()) {
    const bool safe = kl::PromoNames::Problem(app).empty();
    // A name that passes can never climb out of the cache folder.
    if (safe && (app.appName.find('/') != std::string::npos || app.appName.find("..") != std::string::npos))
      std::abort();
  }
  return 0;
}
