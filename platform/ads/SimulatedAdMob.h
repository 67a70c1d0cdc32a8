#pragma once
// The AdMob side of the simulated network. Internal to the simulation: the game
// reaches it as an AdMobSdk through SimulatedAdNetwork::AdMob().
#include <memory>

#include "platform/ads/AdMobSdk.h"

namespace kl::ads {

class SimulatedAdCore;

class SimulatedAdMob final : public AdMobSdk {
 public:
  // The network owns both this and the core, so the core outlives this object.
  explicit SimulatedAdMob(const std::shared_ptr<SimulatedAdCore>& core);

  void SetiOSAppPauseOnBackground(bool pause) override;
  void Initialize(const std::string& appId, std::function<void()> onComplete) override;

  std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                               AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;

  // Shared with the adverts, which may outlive this object.
  struct Shared {
    bool initialised = false;  // guarded by the core's lock
  };

 private:
  SimulatedAdCore& core_;
  std::weak_ptr<SimulatedAdCore> weakCore_;  // for the adverts, which may outlive it
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace kl::ads
