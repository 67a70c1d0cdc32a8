#pragma once
// A button that pays its Cash for a second-network rewarded video watched to the end.
// A click shows the video without asking whether one is ready, hides the button and
// brings it back 90 seconds of game time later, whatever the network did. Each show
// settles once: a result reported again pays nothing more.
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace kl {

class FreeCashLudraAd : public Component {
 public:
  FreeCashLudraAd();

  void Start() override;

  void ShowAd();
  // Called by name after the button's absence.
  void ShowButton();

  // Designer-set.
  int Cash = 0;

 private:
  void HandleShowResult(ads::ShowResult result);
  static void Settle(ads::ShowResult result, int cash);

  Ref<Button> button;
  std::string placementId;
};

}  // namespace kl
