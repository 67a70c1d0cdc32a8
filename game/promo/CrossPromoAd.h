#pragma once
// What a promo button shows: the app and its picture (a sprite name), both unset while
// no app is ready.
#include <optional>
#include <string>

#include "game/promo/PromoApp.h"

namespace kl {

struct CrossPromoAd {
  std::optional<PromoApp> promoApp;
  std::string sprite;  // empty: no picture
};

}  // namespace kl
