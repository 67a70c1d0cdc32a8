#pragma once
// Every preferences key the game reads or writes. Integers read 0 and strings "" when
// missing. "Level" and "Vehicle" are 1-based numbers.
#include <string_view>

namespace kl::keys {

inline constexpr std::string_view Cash = "Cash";
inline constexpr std::string_view Gold = "Gold";
inline constexpr std::string_view Points = "Points";
inline constexpr std::string_view Star = "Star";
inline constexpr std::string_view Level = "Level";
inline constexpr std::string_view Vehicle = "Vehicle";
inline constexpr std::string_view UnlockedLevels = "UnlockedLevels";
inline constexpr std::string_view Controls = "Controls";
inline constexpr std::string_view ShowSettingDialogue = "ShowSettingDialogue";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Quality = "Quality";
inline constexpr std::string_view Mode = "Mode";
inline constexpr std::string_view PlayerName = "PlayerName";
inline constexpr std::string_view RateUs = "RateUs";
inline constexpr std::string_view LevelEarning = "LevelEarning";
inline constexpr std::string_view LevelPoints = "LevelPoints";
inline constexpr std::string_view LevelTime = "LevelTime";
inline constexpr std::string_view LevelStatus = "LevelStatus";
// A garage purchase charged but not yet known to be in the save file (see
// PurchaseIntent); absent when none is open.
inline constexpr std::string_view GaragePurchase = "GaragePurchase";
// The most stars a player has earned in a level, 0 to 3: prefix + the level's number
// ("BestStars4"). Only ever raised; absent until the level is first cleared.
inline constexpr std::string_view BestStarsPrefix = "BestStars";
// Built from a promoted app's name: name + suffix, no separator.
inline constexpr std::string_view PromoIdSuffix = "ID";
inline constexpr std::string_view PromoStoreLinkSuffix = "Store Link";

}  // namespace kl::keys
