#pragma once
// The table of every advertising identifier and outside link the running game reads.
// Class-level values, set once at start-up; nothing in the game writes them (tests
// flip testMode to reach the test-mode paths). Only the Android ids are read; the iOS
// ones are carried for the port.
#include <string>

namespace kl {

class GlobalIds {
 public:
  GlobalIds() = delete;

  static bool testMode;
  static std::string ludraAndroidAdId;
  static std::string ludraIOSAdId;
  static std::string ludraRewardedPlacementId;
  static std::string ludraBannerPlacementId;
  static std::string admobAndroidAppId;
  static std::string admobIOSAppId;
  static std::string admobAndroidStandardBannerId;
  static std::string admobAndroidSmartBannerId;
  static std::string admobAndroidBannerOneId;
  static std::string admobAndroidBannerTwoId;
  static std::string admobAndroidStandardInterstitialId;
  static std::string admobAndroidLowInterstitialId;
  static std::string admobAndroidMidInterstitialId;
  static std::string admobAndroidHighInterstitialId;
  static std::string admobAndroidNativeAdId;
  static std::string admobAndroidRewardedInterstitialId;
  static std::string admobAndroidRewardedVideoId;
  static std::string admobIOSStandardBannerId;
  static std::string admobIOSSmartBannerId;
  static std::string admobIOSBannerOneId;
  static std::string admobIOSBannerTwoId;
  static std::string admobIOSStandardInterstitialId;
  static std::string admobIOSLowInterstitialId;
  static std::string admobIOSMidInterstitialId;
  static std::string admobIOSHighInterstitialId;
  static std::string admobIOSNativeAdId;
  static std::string admobIOSRewardedInterstitialId;
  static std::string admobIOSRewardedVideoId;
  static std::string androidRateUsUrl;
  static std::string iosRateUsUrl;
  static std::string moreGamesUrl;
  static std::string privacyPolicyUrl;
  static std::string crossPromoUrl;
};

}  // namespace kl
