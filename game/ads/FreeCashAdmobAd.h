#pragma once
// A button that pays its Cash for a rewarded AdMob advert watched to the end. It loads
// one advert when it starts and never another: after that advert has been shown, or
// if its load failed, a click only logs that no advert is ready. One advert pays at
// most once, whatever its events repeat.
#include <memory>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/RewardedAd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace kl {

class FreeCashAdmobAd : public Component {
 public:
  enum class AdType { Video = 0, Interstitial = 1 };

  void Start() override;

  void CreateAndLoadRewardedAd();
  void ShowRewardedAd();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const ads::AdError& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const ads::AdError& error);
  // Pays this button's Cash, whatever amount the network reports.
  void HandleUserEarnedReward(const ads::Reward& reward);
  void HandleRewardedAdClosed();

  // Designer-set. adType is carried for the scenes; the button always shows a rewarded advert.
  AdType adType = AdType::Video;
  int Cash = 0;

 private:
  ads::AdRequest CreateAdRequest() const { return {}; }

  Ref<Button> button;
  std::shared_ptr<ads::RewardedAd> rewardedAd;
  bool rewardPaid = false;  // for rewardedAd
};

}  // namespace kl
