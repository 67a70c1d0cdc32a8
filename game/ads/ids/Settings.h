#pragma once
// The editing-time record of the ad configuration: the identifiers of GlobalIds plus
// the index of the platform being configured and the interstitial frequency cap, kept
// as a loadable resource. The running game reads GlobalIds; this record is what the
// configuration tools edit, and where the app takes the cap and the promo address.
#include <optional>
#include <string>
#include <string_view>

#include "game/ads/ids/AdIds.h"

namespace kl {

class Settings {
 public:
  static constexpr std::string_view kResourcePath = "Game Play/Settings/Project Settings";

  // The record at kResourcePath, loaded on first use; null while the resource is
  // missing or not a settings record, and then looked up again on the next call.
  static const Settings* Instance();
  // A record from its JSON text: fields left out keep their defaults; text that is
  // not an object, or a field of the wrong type, gives nothing (logged).
  static std::optional<Settings> Parse(std::string_view json);

  bool testMode = false;
  int platformIndex = 0;
  std::string ludraAndroidAdId{adids::SettingsLudraAndroidGameId};
  std::string ludraIOSAdId{adids::LudraIOSGameId};
  std::string ludraRewardedPlacementId{adids::LudraRewardedPlacement};
  std::string ludraBannerPlacementId{adids::LudraBannerPlacement};
  std::string admobAndroidAppId{adids::AdMobAndroidAppId};
  std::string admobIOSAppId;
  std::string admobAndroidStandardBannerId{adids::AdMobTestAndroidBanner};
  std::string admobAndroidSmartBannerId{adids::AdMobTestAndroidBanner};
  std::string admobAndroidBannerOneId{adids::AdMobTestAndroidBanner};
  std::string admobAndroidBannerTwoId{adids::AdMobTestAndroidBanner};
  std::string admobAndroidStandardInterstitialId{adids::AdMobTestAndroidInterstitial};
  std::string admobAndroidLowInterstitialId{adids::AdMobTestAndroidInterstitial};
  std::string admobAndroidMidInterstitialId{adids::AdMobTestAndroidInterstitial};
  std::string admobAndroidHighInterstitialId{adids::AdMobTestAndroidInterstitial};
  std::string admobAndroidNativeAdId;
  std::string admobAndroidRewardedInterstitialId;
  std::string admobAndroidRewardedVideoId;
  std::string admobIOSStandardBannerId{adids::AdMobTestIOSBanner};
  std::string admobIOSSmartBannerId{adids::AdMobTestIOSBanner};
  std::string admobIOSBannerOneId{adids::AdMobTestIOSBanner};
  std::string admobIOSBannerTwoId{adids::AdMobTestIOSBanner};
  std::string admobIOSStandardInterstitialId{adids::AdMobTestIOSInterstitial};
  std::string admobIOSLowInterstitialId{adids::AdMobTestIOSInterstitial};
  std::string admobIOSMidInterstitialId{adids::AdMobTestIOSInterstitial};
  std::string admobIOSHighInterstitialId{adids::AdMobTestIOSInterstitial};
  std::string admobIOSNativeAdId;
  std::string admobIOSRewardedInterstitialId;
  std::string admobIOSRewardedVideoId;
  std::string androidRateUsUrl;
  std::string iosRateUsUrl;
  std::string moreGamesUrl;
  std::string privacyPolicyUrl;
  std::string crossPromoUrl;
  // The frequency cap the networks' consoles are set to: the least time between the
  // close of one interstitial and the next, on either network. Rewarded adverts are
  // not capped.
  double interstitialMinIntervalSeconds = 60;
};

}  // namespace kl
