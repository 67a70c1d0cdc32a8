#pragma once
// The façade over the second ad network, and the one advertising call the rest of the
// game makes: LudraAds::Instance()->ShowInterstitial(). Found or created on first use
// (object "Ludra Ads"); from its first frame on it survives scene loads and has
// initialised the network. Nothing is reported back to callers.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace kl {

class LudraAds : public Component {
 public:
  static constexpr const char* kObjectName = "Ludra Ads";

  static LudraAds* Instance();

  void Start() override;

  // The network's default placement, without asking whether it is ready.
  void ShowInterstitial();
  // Bottom centre, once the banner placement is ready; each call starts its own poll.
  void ShowBanner();
  // Keeps the banner loaded, and does not stop a pending poll.
  void HideBanner();
  // Rewarded adverts belong to the free-cash buttons.
  void ShowRewardedVideo() {}

 private:
  Routine ShowBannerWhenReady();

  std::string gameId;
  static Ref<LudraAds> instance;
};

}  // namespace kl
