/*
 * Loads a rewarded advert at start, shows it on the button's click and turns its reward event into
 * a payout. Start hooks up the click and calls CreateAndLoadRewardedAd, which subscribes the
 * handlers and starts the load; ShowRewardedAd then shows the advert if it is loaded. Of the
 * advert's events only the earned reward changes any state; the others are just logged.
 */
#include "game/ads/FreeCashAdmobAd.h"

#include <charconv>
#include <string>

#include "game/ads/ids/AdIds.h"
#include "game/ads/ids/GlobalIds.h"
#include "game/ads/FreeCashPayout.h"
#include "platform/ads/AdMobSdk.h"
#include "platform/ads/AdServices.h"
#include "platform/engine/Log.h"

namespace kl {
namespace {

// An event handler that does nothing once the button has gone with its scene.
template <class... Args>
auto Forward(Ref<FreeCashAdmobAd> self, void (FreeCashAdmobAd::*handler)(const Args&...)) {
  // The lambda holds a Ref and looks the component up at each event, because the advert's events
  // can outlive it.
  return [self, handler](const Args&... args) {
    if (FreeCashAdmobAd* button = self.get()) (button->*handler)(args...);
  };
}

// The shortest text that reads back as the same number: 10 -> "10", 2.5 -> "2.5".
std::string AmountText(double amount) {
  // 32 characters are enough for any double: the longest shortest-form text has 24, as in
  // -1.7976931348623157e+308. That is why the result's error code is not read.
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, amount).ptr;
  return std::string(text, end);
}

}  // namespace

void FreeCashAdmobAd::Start() {
  button = GetComponent<Button>();
  if (Button* b = button.get()) {
    b->onClick.AddListener([self = Ref<FreeCashAdmobAd>(this)] {
      if (FreeCashAdmobAd* c = self.get()) c->ShowRewardedAd();
    });
  }
  // Runs even when no Button was found, so ShowRewardedAd can still be called directly.
  CreateAndLoadRewardedAd();
}

void FreeCashAdmobAd::CreateAndLoadRewardedAd() {
  const std::string unitId = GlobalIds::testMode ? std::string(adids::AdMobTestAndroidRewarded)
                                                 : GlobalIds::admobAndroidRewardedVideoId;
  auto* sdk = ads::AdServices::AdMob();
  if (!sdk) return;
  rewardedAd = sdk->CreateRewardedAd(unitId);
  // The flag belongs to the advert just created, so a new advert can pay again.
  rewardPaid = false;
  if (!rewardedAd) return;
  Ref<FreeCashAdmobAd> self = this;
  // Subscribed before LoadAd, so an event raised during the load call is not missed.
  rewardedAd->OnAdLoaded.Subscribe(Forward(self, &FreeCashAdmobAd::HandleRewardedAdLoaded));
  rewardedAd->OnAdFailedToLoad.Subscribe(Forward(self, &FreeCashAdmobAd::HandleRewardedAdFailedToLoad));
  rewardedAd->OnAdOpening.Subscribe(Forward(self, &FreeCashAdmobAd::HandleRewardedAdOpening));
  rewardedAd->OnAdFailedToShow.Subscribe(Forward(self, &FreeCashAdmobAd::HandleRewardedAdFailedToShow));
  rewardedAd->OnUserEarnedReward.Subscribe(Forward(self, &FreeCashAdmobAd::HandleUserEarnedReward));
  rewardedAd->OnAdClosed.Subscribe(Forward(self, &FreeCashAdmobAd::HandleRewardedAdClosed));
  rewardedAd->LoadAd(CreateAdRequest());
}

void FreeCashAdmobAd::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
  } else {
    Log("Rewarded ad is not ready yet");
  }
}

void FreeCashAdmobAd::HandleRewardedAdLoaded() { Log("HandleRewardedAdLoaded event received"); }

void FreeCashAdmobAd::HandleRewardedAdFailedToLoad(const ads::AdError& error) {
  Log("HandleRewardedAdFailedToLoad event received with message: " + error.message);
}

void FreeCashAdmobAd::HandleRewardedAdOpening() { Log("HandleRewardedAdOpening event received"); }

void FreeCashAdmobAd::HandleRewardedAdFailedToShow(const ads::AdError& error) {
  Log("HandleRewardedAdFailedToShow event received with message: " + error.message);
}

void FreeCashAdmobAd::HandleUserEarnedReward(const ads::Reward& reward) {
  Log("HandleRewardedAdRewarded event received for " + AmountText(reward.amount) + " " + reward.type);
  // The flag is set before paying, so a second reward event for the same advert is logged but adds
  // nothing. With Cash 500 and a reported amount of 10, the first event pays 500.
  if (rewardPaid) return;
  rewardPaid = true;
  FreeCashPayout::Pay(Cash);
}

void FreeCashAdmobAd::HandleRewardedAdClosed() { Log("HandleRewardedAdClosed event received"); }

}  // namespace kl
