/*
 * Passes the game's advert calls to the second network and does nothing where there is none. Start
 * initialises the network; interstitials are shown directly, while a banner waits in a coroutine
 * until its placement is ready.
 */
#include "game/ads/LudraAds.h"

#include "platform/engine/FindOrCreate.h"
#include "game/ads/ids/GlobalIds.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SecondNetworkSdk.h"

namespace kl {

Ref<LudraAds> LudraAds::instance;

LudraAds* LudraAds::Instance() { return FindOrCreate(instance, kObjectName); }

void LudraAds::Start() {
  DontDestroyOnLoad(gameObject());
  // The Android game id serves every platform.
  gameId = GlobalIds::ludraAndroidAdId;
  if (auto* network = ads::AdServices::SecondNetwork()) network->Initialize(gameId, GlobalIds::testMode);
}

void LudraAds::ShowInterstitial() {
  if (auto* network = ads::AdServices::SecondNetwork()) network->Show();
}

void LudraAds::ShowBanner() {
  // The position is set before the poll starts, so it is in place when the banner appears.
  if (auto* network = ads::AdServices::SecondNetwork()) network->SetBannerPosition(ads::AdPosition::Bottom);
  StartCoroutine(ShowBannerWhenReady());
}

void LudraAds::HideBanner() {
  if (auto* network = ads::AdServices::SecondNetwork()) network->HideBanner(false);
}

Routine LudraAds::ShowBannerWhenReady() {
  // Polls on game time, so a paused level pauses the poll too.
  for (;;) {
    // Looked up again on each pass, so a missing network only means another half-second wait.
    auto* network = ads::AdServices::SecondNetwork();
    if (network && network->IsReady(GlobalIds::ludraBannerPlacementId)) {
      network->ShowBanner(GlobalIds::ludraBannerPlacementId);
      co_return;
    }
    co_await WaitForSeconds{0.5f};
  }
}

}  // namespace kl
