#pragma once
// The part interstitial and rewarded adverts share: load once, show once, then it is
// spent (a new advert must be created or loaded again). Events arrive on the main
// thread; after Destroy, or once the advert object is gone, none arrive.
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdTypes.h"

namespace kl::ads {

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;

  virtual void LoadAd(const AdRequest& request) = 0;
  // True from the loaded event until the advert is shown or destroyed.
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  AdEvent<> OnAdLoaded;
  AdEvent<AdError> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<AdError> OnAdFailedToShow;
  AdEvent<> OnAdClosed;
};

}  // namespace kl::ads
