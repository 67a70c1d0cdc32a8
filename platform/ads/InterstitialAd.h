#pragma once
#include "platform/ads/FullScreenAd.h"

namespace kl::ads {

// A full-screen advert between screens; it has no events beyond the shared ones.
class InterstitialAd : public FullScreenAd {};

}  // namespace kl::ads
