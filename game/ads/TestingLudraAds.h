#pragma once
// The second network's test scene: its bottom-centre banner and its interstitial,
// through LudraAds::Instance().
#include "game/ads/TestButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace kl {

class TestingLudraAds : public Component {
 public:
  static constexpr const char* kSceneName = "Ludra Ads";

  void Start() override;

  void Back();
  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();

  // Designer-set; any may be unset.
  Ref<Button> backButton, showBannerButton, hideBannerButton, showInterstitialButton;
};

}  // namespace kl
