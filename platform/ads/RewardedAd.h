#pragma once
#include "platform/ads/FullScreenAd.h"

namespace kl::ads {

// A full-screen advert that grants a reward when watched to the end. The reward
// event comes just before the closed event; a skipped advert only closes.
class RewardedAd : public FullScreenAd {
 public:
  AdEvent<Reward> OnUserEarnedReward;
};

}  // namespace kl::ads
