#pragma once
// The ad test menu: one button per test scene. Nothing in the game's own flow loads
// it; the test scenes' back buttons do, and a tester starts there (--scene).
#include "game/ads/TestButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace kl {

class TestingMenu : public Component {
 public:
  static constexpr const char* kSceneName = "Testing Menu";

  void Start() override;

  void ShowAdmob();
  void ShowLudraAds();
  void ShowCrossPromo();
  void ShowDailyRewardes() {}

  // Designer-set; any may be unset.
  Ref<Button> admobButton, ludraAdsButton, crossPromoButton, dailyRewardButton;
};

}  // namespace kl
