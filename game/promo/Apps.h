#pragma once
// A promo catalogue: {"promoApps": [{"appName", "storeLink", "imageLink"}, ...]}. Keys
// match field names exactly; unknown keys are ignored, a missing field keeps its default.
#include <optional>
#include <string_view>
#include <vector>

#include "game/promo/PromoApp.h"

namespace kl {

struct Apps {
  // Unset counts as empty everywhere.
  std::optional<std::vector<PromoApp>> promoApps;

  const std::vector<PromoApp>& list() const;

  // The catalogue, or nothing when the text is not one (not JSON, not an object, a field
  // of the wrong type). At most kMaxApps entries are kept; the rest are logged and dropped.
  static std::optional<Apps> Read(std::string_view text);
  static constexpr std::size_t kMaxApps = 50;
};

}  // namespace kl
