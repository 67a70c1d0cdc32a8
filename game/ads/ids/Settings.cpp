/*
 * Reads the settings resource as JSON and keeps one shared record of it. Parsing begins with a
 * default record and overwrites the fields that the text names; text fields are found through a
 * table of names and member pointers. A refusal is logged and yields nothing, so a half-filled
 * record never leaves the parser. The first successful load is kept and handed out by later calls.
 */
#include "game/ads/ids/Settings.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace kl {
namespace {

using nlohmann::json;

// Ties a stored name to the member it fills. A new text field needs a row in the table as well as
// its declaration, or its key would be ignored.
struct TextField {
  const char* name;
  std::string Settings::*member;
};

// The record's text fields by their stored names, in declared order.
constexpr TextField kTextFields[] = {
    {"ludraAndroidAdId", &Settings::ludraAndroidAdId},
    {"ludraIOSAdId", &Settings::ludraIOSAdId},
    {"ludraRewardedPlacementId", &Settings::ludraRewardedPlacementId},
    {"ludraBannerPlacementId", &Settings::ludraBannerPlacementId},
    {"admobAndroidAppId", &Settings::admobAndroidAppId},
    {"admobIOSAppId", &Settings::admobIOSAppId},
    {"admobAndroidStandardBannerId", &Settings::admobAndroidStandardBannerId},
    {"admobAndroidSmartBannerId", &Settings::admobAndroidSmartBannerId},
    {"admobAndroidBannerOneId", &Settings::admobAndroidBannerOneId},
    {"admobAndroidBannerTwoId", &Settings::admobAndroidBannerTwoId},
    {"admobAndroidStandardInterstitialId", &Settings::admobAndroidStandardInterstitialId},
    {"admobAndroidLowInterstitialId", &Settings::admobAndroidLowInterstitialId},
    {"admobAndroidMidInterstitialId", &Settings::admobAndroidMidInterstitialId},
    {"admobAndroidHighInterstitialId", &Settings::admobAndroidHighInterstitialId},
    {"admobAndroidNativeAdId", &Settings::admobAndroidNativeAdId},
    {"admobAndroidRewardedInterstitialId", &Settings::admobAndroidRewardedInterstitialId},
    {"admobAndroidRewardedVideoId", &Settings::admobAndroidRewardedVideoId},
    {"admobIOSStandardBannerId", &Settings::admobIOSStandardBannerId},
    {"admobIOSSmartBannerId", &Settings::admobIOSSmartBannerId},
    {"admobIOSBannerOneId", &Settings::admobIOSBannerOneId},
    {"admobIOSBannerTwoId", &Settings::admobIOSBannerTwoId},
    {"admobIOSStandardInterstitialId", &Settings::admobIOSStandardInterstitialId},
    {"admobIOSLowInterstitialId", &Settings::admobIOSLowInterstitialId},
    {"admobIOSMidInterstitialId", &Settings::admobIOSMidInterstitialId},
    {"admobIOSHighInterstitialId", &Settings::admobIOSHighInterstitialId},
    {"admobIOSNativeAdId", &Settings::admobIOSNativeAdId},
    {"admobIOSRewardedInterstitialId", &Settings::admobIOSRewardedInterstitialId},
    {"admobIOSRewardedVideoId", &Settings::admobIOSRewardedVideoId},
    {"androidRateUsUrl", &Settings::androidRateUsUrl},
    {"iosRateUsUrl", &Settings::iosRateUsUrl},
    {"moreGamesUrl", &Settings::moreGamesUrl},
    {"privacyPolicyUrl", &Settings::privacyPolicyUrl},
    {"crossPromoUrl", &Settings::crossPromoUrl},
};

std::optional<Settings> Refuse(std::string_view why) {
  LogWarning("Project settings: " + std::string(why));
  return std::nullopt;
}

}  // namespace

std::optional<Settings> Settings::Parse(std::string_view text) {
  // With exceptions off, malformed text comes back as a discarded value, which is not an object,
  // so the next check catches both bad syntax and a top-level array or number.
  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return Refuse("not a settings record");
  // The declared defaults stand until a key replaces them: {"testMode": true} changes that flag
  // alone and leaves the interval at 60.
  Settings record;
  for (const auto& [name, value] : doc.items()) {
    if (name == "testMode") {
      if (!value.is_boolean()) return Refuse("testMode is not true or false");
      record.testMode = value.get<bool>();
    } else if (name == "platformIndex") {
      // A JSON 2 passes, but 2.0 counts as floating point and refuses the whole record.
      if (!value.is_number_integer()) return Refuse("platformIndex is not a whole number");
      record.platformIndex = value.get<int>();
    } else if (name == "interstitialMinIntervalSeconds") {
      // The type is tested first because get<double> throws on text. Whole numbers pass as well,
      // so 45 is read as 45.0, while -1 is refused.
      if (!value.is_number() || value.get<double>() < 0) {
        return Refuse("interstitialMinIntervalSeconds is not a number of seconds, 0 or more");
      }
      record.interstitialMinIntervalSeconds = value.get<double>();
    } else {
      // An unknown key matches no row and is skipped without a warning.
      for (const TextField& field : kTextFields) {
        if (name != field.name) continue;
        if (!value.is_string()) return Refuse(name + " is not text");
        record.*field.member = value.get<std::string>();
      }
    }
  }
  return record;
}

const Settings* Settings::Instance() {
  static std::unique_ptr<Settings> instance;
  // A failed load leaves the pointer null, so a later call reads and parses again. Once set, the
  // record is not replaced, so callers may keep the pointer.
  if (!instance) {
    if (auto text = Resources::Load(kResourcePath)) {
      if (auto record = Parse(*text)) instance = std::make_unique<Settings>(std::move(*record));
    }
  }
  return instance.get();
}

}  // namespace kl
