#pragma once
// One promoted app of a promo catalogue.
#include <string>

namespace kl {

struct PromoApp {
  std::string appName = "App Name";  // display name and the key of its cache entries
  std::string storeLink = "https://play.google.com/store/apps/details?id=com.example.app";
  std::string imageLink = "https://example.com/promo.png";
};

}  // namespace kl
