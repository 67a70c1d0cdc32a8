#pragma once
// An AdMob banner in one screen slot. It appears once loaded unless hidden; Hide and
// Show only toggle it, Destroy removes it for good. Main thread only.
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdTypes.h"

namespace kl::ads {

class BannerView {
 public:
  virtual ~BannerView() = default;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;

  AdEvent<> OnAdLoaded;
  AdEvent<AdError> OnAdFailedToLoad;
};

}  // namespace kl::ads
