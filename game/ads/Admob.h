#pragma once
// The AdMob manager: found or created on first use (object "Admob"), kept across
// scene loads from its first frame. It shows four banner slots and keeps four
// interstitial slots (standard, low, mid, high) that fall back on one another and in
// the end on the second network's interstitial. Fall-backs are taken only when the
// game asks for an interstitial, never because a load failed on its own, so no advert
// comes on screen that nobody asked for:
//   show, not loaded yet:   standard -> LudraAds   low -> LudraAds   mid -> low   high -> low
//   show, its load failed:  standard -> LudraAds   low -> LudraAds   mid -> low   high -> mid
// A failed standard load is logged when it fails. A closed interstitial is requested
// again; a failed one is not.
#include <memory>
#include <string>
#include <utility>

#include "game/ads/ids/AdIds.h"
#include "game/ads/ids/GlobalIds.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class Admob : public Component {
 public:
  static constexpr const char* kObjectName = "Admob";

  static Admob* Instance();
  // Kept for the test scenes' bindings; nothing reads it.
  static void setOutputMessage(std::string message) { outputMessage = std::move(message); }

  void Start() override;

  void ShowBanner(ads::AdPosition adPosition);
  void ShowBannerOne(ads::AdPosition adPosition);
  void ShowBannerTwo(ads::AdPosition adPosition);
  void ShowSmartBanner(ads::AdPosition adPosition);
  void HideBanner();
  void HideBannerOne();
  void HideBannerTwo();
  void HideSmartBanner();

  void RequestStandardInterstitial();
  void RequestInterstitialLow();
  void RequestInterstitialMid();
  void RequestInterstitialHigh();
  void ShowInterstitial();
  void ShowInterstitialLow();
  void ShowInterstitialMid();
  void ShowInterstitialHigh();

  void HandleInterstitialFailedToLoad(const ads::AdError& error);
  void HandleInterstitialClosed();
  void HandleInterstitialLowFailedToLoad(const ads::AdError& error);
  void HandleInterstitialLowClosed();
  void HandleInterstitialMidFailedToLoad(const ads::AdError& error);
  void HandleInterstitialMidClosed();
  void HandleInterstitialHighFailedToLoad(const ads::AdError& error);
  void HandleInterstitialHighClosed();

 private:
  using Banner = std::shared_ptr<ads::BannerView>;
  using Interstitial = std::shared_ptr<ads::InterstitialAd>;
  using FailedHandler = void (Admob::*)(const ads::AdError&);
  using ClosedHandler = void (Admob::*)();

  ads::AdRequest CreateAdRequest() const { return {}; }
  void ShowBannerSlot(Banner& view, const std::string& unitId, ads::AdSize size,
                      ads::AdPosition position);
  static void HideBannerSlot(Banner& view);
  void RequestSlot(Interstitial& advert, const std::string& unitId, FailedHandler failed,
                   ClosedHandler closed);
  // Shows the slot's advert when it is loaded; false when the caller must fall back.
  static bool ShowSlot(const Interstitial& advert);
  static void ShowSecondNetworkInterstitial();

  std::string appIdTestMode{adids::AdMobTestAndroidAppId};
  std::string bannerIdTestMode{adids::AdMobTestAndroidBanner};
  std::string interstitialIdTestMode{adids::AdMobTestAndroidInterstitial};
  std::string rewardedVideoIdTestMode{adids::AdMobTestAndroidRewarded};
  std::string anativeAdvanceIdTestMode{adids::AdMobTestAndroidNativeAdvanced};
  // Only the Android ids are read, on every platform.
  std::string appId = GlobalIds::admobAndroidAppId;
  std::string standardBannerId = GlobalIds::admobAndroidStandardBannerId;
  std::string smartBannerId = GlobalIds::admobAndroidSmartBannerId;
  std::string standardInterstitialId = GlobalIds::admobAndroidStandardInterstitialId;
  std::string rewardedVideoId = GlobalIds::admobAndroidRewardedVideoId;
  std::string nativAdId = GlobalIds::admobAndroidNativeAdId;
  std::string rewardedInterstitialId = GlobalIds::admobAndroidRewardedInterstitialId;
  std::string bannerOneId = GlobalIds::admobAndroidBannerOneId;
  std::string bannerTwoId = GlobalIds::admobAndroidBannerTwoId;
  std::string interstitialLowId = GlobalIds::admobAndroidLowInterstitialId;
  std::string interstitialMidId = GlobalIds::admobAndroidMidInterstitialId;
  std::string interstitialHighId = GlobalIds::admobAndroidHighInterstitialId;
  Banner standardBanner;
  Banner smartBanner;
  Interstitial standardInterstitial;
  std::shared_ptr<ads::RewardedAd> rewardedAd;  // rewarded adverts belong to the free-cash button
  Banner standardBannerOne;
  Banner standardBannerTwo;
  Interstitial interstitialLow;
  Interstitial interstitialMid;
  Interstitial interstitialHigh;
  // The high slot's last load failed; its show then goes through mid.
  bool interstitialHighFailed = false;

  static std::string outputMessage;
  static Ref<Admob> instance;
};

}  // namespace kl
