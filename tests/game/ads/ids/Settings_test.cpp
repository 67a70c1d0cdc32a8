// The ad identifier table and the editing-time settings record.
#include "game/ads/ids/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "game/ads/ids/GlobalIds.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace kl::test {
namespace {

// A path that cannot be opened raises nothing here: the stream stays failed and the result is an
// empty string, so a wrong path shows up only in the tests that use the text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string& ShippedSettings() {
  // Read on the first call and kept for the process, so the returned reference stays valid and the
  // tests that use it compare against the same text.
  static const std::string text =
      ReadFile(std::string(KERBLINE_SOURCE_DIR) + "/content/resources/ProjectSettings.json");
  return text;
}

TEST(GlobalIds, IdsHaveTheNetworksShapesAndEveryLinkIsEmpty) {
  // regex_match must cover the whole string, so a stray space or an eighth digit fails. An app id
  // and a unit id differ in shape only by the separator, ~ against /, which catches one pasted in
  // place of the other.
  const std::regex gameId("[0-9]{7}");
  const std::regex appId("ca-app-pub-[0-9]{16}~[0-9]{10}");
  const std::regex unitId("ca-app-pub-[0-9]{16}/[0-9]{10}");
  EXPECT_TRUE(std::regex_match(GlobalIds::ludraAndroidAdId, gameId));
  EXPECT_TRUE(std::regex_match(GlobalIds::ludraIOSAdId, gameId));
  EXPECT_NE(GlobalIds::ludraAndroidAdId, GlobalIds::ludraIOSAdId);
  EXPECT_TRUE(std::regex_match(GlobalIds::admobAndroidAppId, appId));
  // Pointers let the loop name the table's own strings without copying them, and the failure
  // message prints the id that broke the shape.
  for (const std::string* unit :
       {&GlobalIds::admobAndroidStandardBannerId, &GlobalIds::admobAndroidSmartBannerId,
        &GlobalIds::admobAndroidBannerOneId, &GlobalIds::admobAndroidBannerTwoId,
        &GlobalIds::admobAndroidStandardInterstitialId, &GlobalIds::admobAndroidLowInterstitialId,
        &GlobalIds::admobAndroidMidInterstitialId, &GlobalIds::admobAndroidHighInterstitialId,
        &GlobalIds::admobIOSStandardBannerId, &GlobalIds::admobIOSHighInterstitialId})
    EXPECT_TRUE(std::regex_match(*unit, unitId)) << *unit;
  EXPECT_NE(GlobalIds::admobAndroidStandardBannerId, GlobalIds::admobAndroidStandardInterstitialId);
  EXPECT_FALSE(GlobalIds::testMode);
  EXPECT_EQ(GlobalIds::ludraRewardedPlacementId, "rewardedVideo");
  EXPECT_EQ(GlobalIds::ludraBannerPlacementId, "bannerPlacement");
  EXPECT_EQ(GlobalIds::admobAndroidRewardedVideoId, "");
  for (const std::string* link : {&GlobalIds::androidRateUsUrl, &GlobalIds::iosRateUsUrl,
                                  &GlobalIds::moreGamesUrl, &GlobalIds::privacyPolicyUrl,
                                  &GlobalIds::crossPromoUrl})
    EXPECT_EQ(*link, "");
}

TEST(Settings, DefaultsMatchTheTableButForTheAndroidGameId) {
  const Settings defaults;
  EXPECT_FALSE(defaults.testMode);
  EXPECT_EQ(defaults.platformIndex, 0);
  // The one default that departs from the table. The shipped-record test leans on this difference
  // to tell a parsed value from a default.
  EXPECT_NE(defaults.ludraAndroidAdId, GlobalIds::ludraAndroidAdId);
  EXPECT_TRUE(std::regex_match(defaults.ludraAndroidAdId, std::regex("[0-9]{7}")));
  EXPECT_EQ(defaults.ludraIOSAdId, GlobalIds::ludraIOSAdId);
  EXPECT_EQ(defaults.admobAndroidAppId, GlobalIds::admobAndroidAppId);
  EXPECT_EQ(defaults.admobAndroidHighInterstitialId, GlobalIds::admobAndroidHighInterstitialId);
  EXPECT_EQ(defaults.admobIOSSmartBannerId, GlobalIds::admobIOSSmartBannerId);
  EXPECT_EQ(defaults.crossPromoUrl, "");
}

TEST(Settings, TheShippedRecordCarriesTheTable) {
  const auto record = Settings::Parse(ShippedSettings());
  ASSERT_TRUE(record.has_value());
  EXPECT_FALSE(record->testMode);
  // The default differs from the table here, so equality proves the value came from the file. The
  // ids whose defaults already equal the table would match even if the file left them out.
  EXPECT_EQ(record->ludraAndroidAdId, GlobalIds::ludraAndroidAdId);
  EXPECT_EQ(record->admobAndroidAppId, GlobalIds::admobAndroidAppId);
  EXPECT_EQ(record->admobAndroidSmartBannerId, GlobalIds::admobAndroidSmartBannerId);
  EXPECT_EQ(record->admobIOSRewardedVideoId, GlobalIds::admobIOSRewardedVideoId);
  EXPECT_EQ(record->crossPromoUrl, GlobalIds::crossPromoUrl);
  EXPECT_EQ(record->interstitialMinIntervalSeconds, 60);
}

TEST(Settings, ParseKeepsDefaultsForMissingFieldsAndRefusesOtherRecords) {
  // Refusals are logged, so the sink swallows them. It is process-wide, which is why the test ends
  // by resetting it.
  SetLogSink([](LogLevel, std::string_view) {});
  // Three known fields are set, one unknown key is ignored, and whatever is absent keeps the value
  // of a default-constructed record.
  const auto partial = Settings::Parse(R"({"testMode": true, "platformIndex": 2, "moreGamesUrl": "x", "extra": 1})");
  ASSERT_TRUE(partial.has_value());
  EXPECT_TRUE(partial->testMode);
  EXPECT_EQ(partial->platformIndex, 2);
  EXPECT_EQ(partial->moreGamesUrl, "x");
  EXPECT_EQ(partial->ludraAndroidAdId, Settings{}.ludraAndroidAdId);
  EXPECT_EQ(partial->interstitialMinIntervalSeconds, 60) << "a record without it keeps the cap";
  // Zero is the lowest interval accepted, and 12.5 shows that fractions survive; -1 is refused
  // below.
  EXPECT_EQ(Settings::Parse(R"({"interstitialMinIntervalSeconds": 0})")->interstitialMinIntervalSeconds, 0);
  EXPECT_EQ(Settings::Parse(R"({"interstitialMinIntervalSeconds": 12.5})")->interstitialMinIntervalSeconds, 12.5);

  // Text that is not JSON, JSON that is not an object, then single fields of the wrong type or
  // range. One bad field refuses the whole record instead of falling back to its default: 1 does
  // not pass for true, nor "60" for 60.
  for (const char* text : {"", "not json", "[1, 2]", "\"text\"", R"({"testMode": 1})",
                           R"({"platformIndex": "two"})", R"({"ludraIOSAdId": 1234567})",
                           R"({"interstitialMinIntervalSeconds": -1})",
                           R"({"interstitialMinIntervalSeconds": "60"})"}) {
    EXPECT_FALSE(Settings::Parse(text).has_value()) << text;
  }
  SetLogSink({});
}

// One test owns the cached instance: once loaded it stays for the process.
TEST(Settings, InstanceIsUnsetUntilTheResourceHoldsARecordThenCached) {
  SetLogSink([](LogLevel, std::string_view) {});
  // This must run before anything in the process registers the resource, since a loaded record is
  // never dropped.
  EXPECT_EQ(Settings::Instance(), nullptr) << "no resource yet";
  // Valid JSON but an array, so it is refused. The failure is not cached: the next registration
  // under the same path is still picked up.
  Resources::Register(std::string(Settings::kResourcePath), "[\"another type\"]");
  EXPECT_EQ(Settings::Instance(), nullptr);

  Resources::Register(std::string(Settings::kResourcePath), ShippedSettings());
  const Settings* loaded = Settings::Instance();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ludraAndroidAdId, GlobalIds::ludraAndroidAdId);
  // Compares addresses, not contents: the second call must hand back the same object.
  EXPECT_EQ(Settings::Instance(), loaded);
  SetLogSink({});
}

}  // namespace
}  // namespace kl::test
