/*
 * Wires the test menu's buttons to scene loads; the daily reward button's handler is empty, so its
 * click changes nothing.
 */
#include "game/ads/TestingMenu.h"

#include "game/ads/TestingAdmob.h"
#include "game/ads/TestingLudraAds.h"
#include "platform/engine/Engine.h"

namespace kl {

void TestingMenu::Start() {
  WireTestButton(this, admobButton, &TestingMenu::ShowAdmob);
  WireTestButton(this, ludraAdsButton, &TestingMenu::ShowLudraAds);
  WireTestButton(this, crossPromoButton, &TestingMenu::ShowCrossPromo);
  WireTestButton(this, dailyRewardButton, &TestingMenu::ShowDailyRewardes);
}

void TestingMenu::ShowAdmob() { SceneManager::LoadScene(TestingAdmob::kSceneName); }
void TestingMenu::ShowLudraAds() { SceneManager::LoadScene(TestingLudraAds::kSceneName); }
// This scene name is written out here, so renaming the scene means changing this string too.
void TestingMenu::ShowCrossPromo() { SceneManager::LoadScene("Cross Promo"); }

}  // namespace kl
