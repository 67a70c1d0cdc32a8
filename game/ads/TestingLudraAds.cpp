/*
 * Connects the second network's test buttons to the shared LudraAds façade and keeps no state of
 * its own.
 */
#include "game/ads/TestingLudraAds.h"

#include "game/ads/LudraAds.h"
#include "game/ads/TestingMenu.h"
#include "platform/engine/Engine.h"

namespace kl {

void TestingLudraAds::Start() {
  WireTestButton(this, backButton, &TestingLudraAds::Back);
  WireTestButton(this, showBannerButton, &TestingLudraAds::ShowBanner);
  WireTestButton(this, hideBannerButton, &TestingLudraAds::HideBanner);
  WireTestButton(this, showInterstitialButton, &TestingLudraAds::ShowInterstitial);
}

void TestingLudraAds::Back() { SceneManager::LoadScene(TestingMenu::kSceneName); }
// Each click starts another poll, so several clicks before the placement is ready each show the
// banner.
void TestingLudraAds::ShowBanner() { LudraAds::Instance()->ShowBanner(); }
void TestingLudraAds::HideBanner() { LudraAds::Instance()->HideBanner(); }
void TestingLudraAds::ShowInterstitial() { LudraAds::Instance()->ShowInterstitial(); }

}  // namespace kl
