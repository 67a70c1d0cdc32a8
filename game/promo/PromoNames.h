#pragma once
// What a downloaded catalogue may name. An app's name becomes a file name in the data
// folder and the prefix of preferences keys, and its links are handed to the network and
// the desktop: anything that could climb out of the folder, overwrite the game's own
// keys or start a non-web handler is refused. Safe names are kept verbatim, so caches
// written by earlier versions still match.
#include <string>
#include <string_view>

#include "game/promo/PromoApp.h"

namespace kl {

class PromoNames {
 public:
  static constexpr std::size_t kMaxNameBytes = 100;

  // Empty when the app may be cached; otherwise why not, for the log.
  static std::string Problem(const PromoApp& app);
  static bool IsSafeName(std::string_view name);
};

}  // namespace kl
