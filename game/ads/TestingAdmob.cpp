/*
 * Connects the AdMob test scene's buttons to the shared Admob manager. Start wires each button to
 * a one-line method that forwards to the manager or loads the menu scene, so no advert state is
 * kept here.
 */
#include "game/ads/TestingAdmob.h"

#include "game/ads/Admob.h"
#include "game/ads/TestingMenu.h"
#include "platform/engine/Engine.h"

namespace kl {

void TestingAdmob::Start() {
  // WireTestButton skips an unset button, so a scene may leave some of them out.
  WireTestButton(this, backButton, &TestingAdmob::Back);
  WireTestButton(this, showBannerOneButton, &TestingAdmob::ShowBannerOne);
  WireTestButton(this, hideBannerOneButton, &TestingAdmob::HideBannerOne);
  WireTestButton(this, showBannerTwoButton, &TestingAdmob::ShowBannerTwo);
  WireTestButton(this, hideBannerTwoButton, &TestingAdmob::HideBannerTwo);
  WireTestButton(this, showSmartBanenrButton, &TestingAdmob::ShowSmartBanner);
  WireTestButton(this, hideSmartBannerButton, &TestingAdmob::HideSmartBanner);
  WireTestButton(this, showInterstitialButton, &TestingAdmob::ShowInterstitial);
  WireTestButton(this, showNativeAdButton, &TestingAdmob::ShowNativeAd);
}

// Loads the menu without hiding banners; each has its own hide button.
void TestingAdmob::Back() { SceneManager::LoadScene(TestingMenu::kSceneName); }
void TestingAdmob::ShowBannerOne() { Admob::Instance()->ShowBannerOne(ads::AdPosition::TopLeft); }
void TestingAdmob::HideBannerOne() { Admob::Instance()->HideBannerOne(); }
void TestingAdmob::ShowBannerTwo() { Admob::Instance()->ShowBannerTwo(ads::AdPosition::TopRight); }
void TestingAdmob::HideBannerTwo() { Admob::Instance()->HideBannerTwo(); }
void TestingAdmob::ShowSmartBanner() { Admob::Instance()->ShowSmartBanner(ads::AdPosition::Top); }
void TestingAdmob::HideSmartBanner() { Admob::Instance()->HideSmartBanner(); }
// With no standard advert loaded, this click tests the second network's interstitial instead.
void TestingAdmob::ShowInterstitial() { Admob::Instance()->ShowInterstitial(); }

}  // namespace kl
