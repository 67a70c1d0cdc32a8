/*
 * Puts the banner and interstitial slots through a few shared helpers, so a public call only picks
 * a slot, its unit id and its handlers. Start settles the ids, initialises the SDK and requests
 * the standard interstitial; low, mid and high stay empty until their own request methods are
 * called. A banner view lives from show to hide. An interstitial is requested, shown once loaded,
 * and requested again by its closed event. With no SDK, banners and requests do nothing and an
 * interstitial show ends at the second network.
 */
#include "game/ads/Admob.h"

#include "platform/engine/FindOrCreate.h"
#include "game/ads/LudraAds.h"
#include "platform/ads/AdMobSdk.h"
#include "platform/ads/AdServices.h"
#include "platform/engine/Log.h"

namespace kl {

std::string Admob::outputMessage;
Ref<Admob> Admob::instance;

Admob* Admob::Instance() { return FindOrCreate(instance, kObjectName); }

void Admob::Start() {
  DontDestroyOnLoad(gameObject());
  // The id members are copies taken from GlobalIds at construction, so overwriting them here
  // leaves GlobalIds unchanged. It has to come before Initialize and the first request, because
  // both read these members.
  if (GlobalIds::testMode) {
    appId = appIdTestMode;
    standardBannerId = smartBannerId = bannerOneId = bannerTwoId = bannerIdTestMode;
    standardInterstitialId = interstitialLowId = interstitialMidId = interstitialHighId =
        interstitialIdTestMode;
    rewardedVideoId = rewardedVideoIdTestMode;
  }
  if (auto* sdk = ads::AdServices::AdMob()) {
    sdk->SetiOSAppPauseOnBackground(true);
    sdk->Initialize(appId, {});
  }
  if (!standardInterstitialId.empty()) RequestStandardInterstitial();
}

// ---- banners

void Admob::ShowBannerSlot(Banner& view, const std::string& unitId, ads::AdSize size,
                           ads::AdPosition position) {
  // The slot's old view goes first, so showing twice leaves one banner in the slot. With no SDK
  // the old banner is still taken down.
  HideBannerSlot(view);
  auto* sdk = ads::AdServices::AdMob();
  if (!sdk) return;
  view = sdk->CreateBannerView(unitId, size, position);
  if (view) view->LoadAd(CreateAdRequest());
}

void Admob::HideBannerSlot(Banner& view) {
  // An empty slot makes hiding a no-op, so hiding twice or before any show is harmless.
  if (!view) return;
  view->Destroy();
  view.reset();
}

void Admob::ShowBanner(ads::AdPosition adPosition) {
  ShowBannerSlot(standardBanner, standardBannerId, ads::AdSize::Banner(), adPosition);
}
void Admob::ShowBannerOne(ads::AdPosition adPosition) {
  ShowBannerSlot(standardBannerOne, bannerOneId, ads::AdSize::Banner(), adPosition);
}
void Admob::ShowBannerTwo(ads::AdPosition adPosition) {
  ShowBannerSlot(standardBannerTwo, bannerTwoId, ads::AdSize::Banner(), adPosition);
}
void Admob::ShowSmartBanner(ads::AdPosition adPosition) {
  ShowBannerSlot(smartBanner, smartBannerId, ads::AdSize::SmartBanner(), adPosition);
}
void Admob::HideBanner() { HideBannerSlot(standardBanner); }
void Admob::HideBannerOne() { HideBannerSlot(standardBannerOne); }
void Admob::HideBannerTwo() { HideBannerSlot(standardBannerTwo); }
void Admob::HideSmartBanner() { HideBannerSlot(smartBanner); }

// ---- interstitials

void Admob::RequestSlot(Interstitial& advert, const std::string& unitId, FailedHandler failed,
                        ClosedHandler closed) {
  // The old advert is dropped before anything can fail, so a request that creates no advert leaves
  // the slot empty and its next show falls back.
  if (advert) advert->Destroy();
  advert.reset();
  auto* sdk = ads::AdServices::AdMob();
  if (!sdk) return;
  advert = sdk->CreateInterstitialAd(unitId);
  if (!advert) return;
  // The events may come after this manager has gone with its scene.
  Ref<Admob> self = this;
  // Both handlers are attached before LoadAd, so a load that fails at once is still reported. The
  // member pointers let one helper serve four slots: for mid, `failed` is
  // HandleInterstitialMidFailedToLoad.
  advert->OnAdFailedToLoad.Subscribe([self, failed](const ads::AdError& error) {
    if (Admob* admob = self.get()) (admob->*failed)(error);
  });
  advert->OnAdClosed.Subscribe([self, closed] {
    if (Admob* admob = self.get()) (admob->*closed)();
  });
  advert->LoadAd(CreateAdRequest());
}

bool Admob::ShowSlot(const Interstitial& advert) {
  // A slot that was never requested and one still loading give the same false.
  if (!advert || !advert->IsLoaded()) return false;
  advert->Show();
  return true;
}

void Admob::ShowSecondNetworkInterstitial() { LudraAds::Instance()->ShowInterstitial(); }

void Admob::RequestStandardInterstitial() {
  RequestSlot(standardInterstitial, standardInterstitialId, &Admob::HandleInterstitialFailedToLoad,
              &Admob::HandleInterstitialClosed);
}
void Admob::RequestInterstitialLow() {
  RequestSlot(interstitialLow, interstitialLowId, &Admob::HandleInterstitialLowFailedToLoad,
              &Admob::HandleInterstitialLowClosed);
}
void Admob::RequestInterstitialMid() {
  RequestSlot(interstitialMid, interstitialMidId, &Admob::HandleInterstitialMidFailedToLoad,
              &Admob::HandleInterstitialMidClosed);
}
void Admob::RequestInterstitialHigh() {
  // Cleared before the request: cleared afterwards, it could wipe out a failure reported during
  // the load itself.
  interstitialHighFailed = false;
  RequestSlot(interstitialHigh, interstitialHighId, &Admob::HandleInterstitialHighFailedToLoad,
              &Admob::HandleInterstitialHighClosed);
}

void Admob::ShowInterstitial() {
  if (!ShowSlot(standardInterstitial)) ShowSecondNetworkInterstitial();
}
void Admob::ShowInterstitialLow() {
  if (!ShowSlot(interstitialLow)) ShowSecondNetworkInterstitial();
}
void Admob::ShowInterstitialMid() {
  // Goes through low's own show, so with low not loaded either the second network is asked.
  if (!ShowSlot(interstitialMid)) ShowInterstitialLow();
}
// Not loaded yet goes straight to low; after a failed load of high, through mid.
void Admob::ShowInterstitialHigh() {
  if (ShowSlot(interstitialHigh)) return;
  // After a failed high load with mid not loaded but low loaded, the calls run high, mid, low, and
  // low's advert is shown.
  if (interstitialHighFailed) ShowInterstitialMid();
  else ShowInterstitialLow();
}

// A failed load only leaves its slot failed: the fall-back waits for the game's next
// show request, so a failure never puts an advert on screen by itself.
void Admob::HandleInterstitialFailedToLoad(const ads::AdError& error) {
  Log("HandleFailedToReceiveAd event received with message: " + error.message);
}
void Admob::HandleInterstitialClosed() { RequestStandardInterstitial(); }
void Admob::HandleInterstitialLowFailedToLoad(const ads::AdError&) {}
void Admob::HandleInterstitialLowClosed() { RequestInterstitialLow(); }
void Admob::HandleInterstitialMidFailedToLoad(const ads::AdError&) {}
void Admob::HandleInterstitialMidClosed() { RequestInterstitialMid(); }
// Stays set until the next high request, so each high show until then tries mid first.
void Admob::HandleInterstitialHighFailedToLoad(const ads::AdError&) { interstitialHighFailed = true; }
void Admob::HandleInterstitialHighClosed() { RequestInterstitialHigh(); }

}  // namespace kl
