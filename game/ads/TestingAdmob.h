#pragma once
// The AdMob test scene: banner one at the top left, banner two at the top right, the
// smart banner at the top, and the standard interstitial with its fall-back, all
// through Admob::Instance() (made on first use if the game has none).
#include "game/ads/TestButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace kl {

class TestingAdmob : public Component {
 public:
  static constexpr const char* kSceneName = "Admob";

  void Start() override;

  void Back();
  void ShowBannerOne();
  void HideBannerOne();
  void ShowBannerTwo();
  void HideBannerTwo();
  void ShowSmartBanner();
  void HideSmartBanner();
  void ShowInterstitial();
  void ShowNativeAd() {}

  // Designer-set; any may be unset.
  Ref<Button> backButton, showBannerOneButton, hideBannerOneButton, showBannerTwoButton, hideBannerTwoButton,
      showSmartBanenrButton, hideSmartBannerButton, showInterstitialButton, showNativeAdButton;
};

}  // namespace kl
