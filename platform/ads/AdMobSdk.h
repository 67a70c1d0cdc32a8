#pragma once
// The AdMob network as the game sees it. Implemented by the desktop simulation and,
// on a device, by an adapter over the real SDK. Main thread only; every callback and
// event is delivered on the main thread through the main-thread queue.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"

namespace kl::ads {

class AdMobSdk {
 public:
  virtual ~AdMobSdk() = default;

  // iOS only: pause the app while a full-screen advert is up.
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
  // Loads are accepted once this has been called; onComplete runs when the SDK is up.
  virtual void Initialize(const std::string& appId, std::function<void()> onComplete) = 0;

  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
};

}  // namespace kl::ads
