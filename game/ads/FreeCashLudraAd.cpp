/*
 * Shows a second-network rewarded video on a click and pays when its result comes back as
 * finished. ShowAd hands the network a callback, hides the button and schedules its return; the
 * callback goes through HandleShowResult while the component lives, and straight to Settle once it
 * has gone.
 */
#include "game/ads/FreeCashLudraAd.h"

#include <memory>
#include <utility>

#include "game/ads/FreeCashPayout.h"
#include "game/ads/ids/GlobalIds.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SecondNetworkSdk.h"
#include "platform/engine/Log.h"

namespace kl {

FreeCashLudraAd::FreeCashLudraAd() : placementId(GlobalIds::ludraRewardedPlacementId) {
  // Invoke finds its method by this string, so the name here and the one in ShowAd must stay the
  // same.
  Expose<FreeCashLudraAd>({{"ShowButton", &FreeCashLudraAd::ShowButton}});
}

void FreeCashLudraAd::Start() {
  button = gameObject()->GetComponentInChildren<Button>(/*includeInactive=*/true);
  if (Button* b = button.get()) {
    b->onClick.AddListener([self = Ref<FreeCashLudraAd>(this)] {
      if (FreeCashLudraAd* c = self.get()) c->ShowAd();
    });
  }
}

void FreeCashLudraAd::ShowAd() {
  // A video watched to the end is paid even if the player has left this screen's scene
  // by the time the result arrives.
  ads::ShowOptions options{[self = Ref<FreeCashLudraAd>(this), cash = Cash,
                            settled = std::make_shared<bool>(false)](ads::ShowResult result) {
    // The first result finds false and leaves true behind; a later one finds true and stops here.
    if (std::exchange(*settled, true)) return;
    if (FreeCashLudraAd* c = self.get()) {
      c->HandleShowResult(result);
    } else {
      Settle(result, cash);
    }
  }};
  if (auto* network = ads::AdServices::SecondNetwork()) network->Show(placementId, std::move(options));
  if (Button* b = button.get()) b->gameObject()->SetActive(false);
  Invoke("ShowButton", 90);
}

void FreeCashLudraAd::ShowButton() {
  if (Button* b = button.get()) b->gameObject()->SetActive(true);
}

void FreeCashLudraAd::HandleShowResult(ads::ShowResult result) { Settle(result, Cash); }

void FreeCashLudraAd::Settle(ads::ShowResult result, int cash) {
  switch (result) {
    case ads::ShowResult::Failed:
      Log("Video Failed");
      break;
    case ads::ShowResult::Skipped:
      Log("Video Skipped");
      break;
    case ads::ShowResult::Finished:
      Log("Video Finished");
      FreeCashPayout::Pay(cash);
      break;
  }
}

}  // namespace kl
