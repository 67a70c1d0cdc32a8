/*
 * Holds the running game's advertising identifiers and links as writable class-level strings,
 * along with the means to put them back to their starting values. The strings are built first, a
 * table of their addresses then lists them, and a copy of their texts is taken through that table
 * at start-up. A reset piece handed to RunServices walks table and copy side by side and writes
 * each text back. Strings, table, copy and piece depend on each other in that order, so they must
 * keep it.
 */
#include "game/ads/ids/GlobalIds.h"

#include "game/ads/ids/AdIds.h"

#include <iterator>
#include <vector>

#include "platform/engine/RunServices.h"

namespace kl {

using namespace adids;

// Every AdMob unit, also outside test mode, is a published test unit until the
// game's own units are set up; every link is empty in this release.
bool GlobalIds::testMode = false;
// A string defined below kShipped would be copied before it had been built, because objects of one
// source file that need run-time initialization are built from top to bottom.
std::string GlobalIds::ludraAndroidAdId{LudraAndroidGameId};
std::string GlobalIds::ludraIOSAdId{LudraIOSGameId};
std::string GlobalIds::ludraRewardedPlacementId{LudraRewardedPlacement};
std::string GlobalIds::ludraBannerPlacementId{LudraBannerPlacement};
std::string GlobalIds::admobAndroidAppId{AdMobAndroidAppId};
std::string GlobalIds::admobIOSAppId;
std::string GlobalIds::admobAndroidStandardBannerId{AdMobTestAndroidBanner};
std::string GlobalIds::admobAndroidSmartBannerId{AdMobTestAndroidBanner};
std::string GlobalIds::admobAndroidBannerOneId{AdMobTestAndroidBanner};
std::string GlobalIds::admobAndroidBannerTwoId{AdMobTestAndroidBanner};
std::string GlobalIds::admobAndroidStandardInterstitialId{AdMobTestAndroidInterstitial};
std::string GlobalIds::admobAndroidLowInterstitialId{AdMobTestAndroidInterstitial};
std::string GlobalIds::admobAndroidMidInterstitialId{AdMobTestAndroidInterstitial};
std::string GlobalIds::admobAndroidHighInterstitialId{AdMobTestAndroidInterstitial};
// With no initializer the string starts empty, and empty is then also the value a reset restores.
std::string GlobalIds::admobAndroidNativeAdId;
std::string GlobalIds::admobAndroidRewardedInterstitialId;
std::string GlobalIds::admobAndroidRewardedVideoId;
std::string GlobalIds::admobIOSStandardBannerId{AdMobTestIOSBanner};
std::string GlobalIds::admobIOSSmartBannerId{AdMobTestIOSBanner};
std::string GlobalIds::admobIOSBannerOneId{AdMobTestIOSBanner};
std::string GlobalIds::admobIOSBannerTwoId{AdMobTestIOSBanner};
std::string GlobalIds::admobIOSStandardInterstitialId{AdMobTestIOSInterstitial};
std::string GlobalIds::admobIOSLowInterstitialId{AdMobTestIOSInterstitial};
std::string GlobalIds::admobIOSMidInterstitialId{AdMobTestIOSInterstitial};
std::string GlobalIds::admobIOSHighInterstitialId{AdMobTestIOSInterstitial};
std::string GlobalIds::admobIOSNativeAdId;
std::string GlobalIds::admobIOSRewardedInterstitialId;
std::string GlobalIds::admobIOSRewardedVideoId;
std::string GlobalIds::androidRateUsUrl;
std::string GlobalIds::iosRateUsUrl;
std::string GlobalIds::moreGamesUrl;
std::string GlobalIds::privacyPolicyUrl;
std::string GlobalIds::crossPromoUrl;


namespace {

// Every text of the table, so a reset can put back what the program started with.
std::string* const kTexts[] = {
    &GlobalIds::ludraAndroidAdId,
    &GlobalIds::ludraIOSAdId,
    &GlobalIds::ludraRewardedPlacementId,
    &GlobalIds::ludraBannerPlacementId,
    &GlobalIds::admobAndroidAppId,
    &GlobalIds::admobIOSAppId,
    &GlobalIds::admobAndroidStandardBannerId,
    &GlobalIds::admobAndroidSmartBannerId,
    &GlobalIds::admobAndroidBannerOneId,
    &GlobalIds::admobAndroidBannerTwoId,
    &GlobalIds::admobAndroidStandardInterstitialId,
    &GlobalIds::admobAndroidLowInterstitialId,
    &GlobalIds::admobAndroidMidInterstitialId,
    &GlobalIds::admobAndroidHighInterstitialId,
    &GlobalIds::admobAndroidNativeAdId,
    &GlobalIds::admobAndroidRewardedInterstitialId,
    &GlobalIds::admobAndroidRewardedVideoId,
    &GlobalIds::admobIOSStandardBannerId,
    &GlobalIds::admobIOSSmartBannerId,
    &GlobalIds::admobIOSBannerOneId,
    &GlobalIds::admobIOSBannerTwoId,
    &GlobalIds::admobIOSStandardInterstitialId,
    &GlobalIds::admobIOSLowInterstitialId,
    &GlobalIds::admobIOSMidInterstitialId,
    &GlobalIds::admobIOSHighInterstitialId,
    &GlobalIds::admobIOSNativeAdId,
    &GlobalIds::admobIOSRewardedInterstitialId,
    &GlobalIds::admobIOSRewardedVideoId,
    &GlobalIds::androidRateUsUrl,
    &GlobalIds::iosRateUsUrl,
    &GlobalIds::moreGamesUrl,
    &GlobalIds::privacyPolicyUrl,
    &GlobalIds::crossPromoUrl,
};

// Taken after the definitions above (same file, so in order) at start-up.
const std::vector<std::string> kShipped = [] {
  // The texts are copied by value, so a later write to a GlobalIds string leaves the kept one
  // untouched. Going through kTexts gives both lists the same length and order: kShipped[0] is the
  // text of kTexts[0], ludraAndroidAdId.
  std::vector<std::string> values;
  for (const std::string* t : kTexts) values.push_back(*t);
  return values;
}();

// The callback captures nothing and reads kTexts and kShipped when it runs, so it can run any
// number of times with the same result.
const RunServices::Piece kIdsPiece("ad identifiers", [] {
  // The flag is a bool and has no place in the table of strings, so it is put back by hand to the
  // value of its definition.
  GlobalIds::testMode = false;
  // Assigning through the pointer changes the text inside the existing string object, so
  // references to the GlobalIds members stay valid. A new string member needs an entry in kTexts,
  // or it keeps its changed value here.
  for (std::size_t i = 0; i < std::size(kTexts); ++i) *kTexts[i] = kShipped[i];
});

}  // namespace

}  // namespace kl
