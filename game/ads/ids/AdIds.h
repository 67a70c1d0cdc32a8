#pragma once
// The identifier values of the ad configuration, each written once. GlobalIds,
// Settings and the AdMob components take their values from here, so no id is
// spelled out in the logic that uses it.
#include <string_view>

namespace kl::adids {

// The game's own ids on the second network and on AdMob.
inline constexpr std::string_view LudraAndroidGameId = "3817492";
inline constexpr std::string_view LudraIOSGameId = "3817493";
// The editing-time record was set up against an earlier Android game id.
inline constexpr std::string_view SettingsLudraAndroidGameId = "3817490";
inline constexpr std::string_view AdMobAndroidAppId = "ca-app-pub-7305916428850317~5820394716";

// The second network's placements.
inline constexpr std::string_view LudraRewardedPlacement = "rewardedVideo";
inline constexpr std::string_view LudraBannerPlacement = "bannerPlacement";

// AdMob's published test app and units: they always fill with test creatives.
inline constexpr std::string_view AdMobTestAndroidAppId = "ca-app-pub-3940256099942544~3347511713";
inline constexpr std::string_view AdMobTestAndroidBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr std::string_view AdMobTestAndroidInterstitial =
    "ca-app-pub-3940256099942544/1033173712";
inline constexpr std::string_view AdMobTestAndroidRewarded = "ca-app-pub-3940256099942544/5224354917";
inline constexpr std::string_view AdMobTestAndroidNativeAdvanced =
    "ca-app-pub-3940256099942544/2247696110";
inline constexpr std::string_view AdMobTestIOSBanner = "ca-app-pub-3940256099942544/2934735716";
inline constexpr std::string_view AdMobTestIOSInterstitial = "ca-app-pub-3940256099942544/4411468910";

}  // namespace kl::adids
