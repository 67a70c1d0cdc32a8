/*
 * Run treats the keys in two ways: the unlocked level count is repaired in the store, while
 * balances and choices are only reported and keep their stored values. UnlockedLevels also works
 * on its own, returning a usable count and writing only when the stored one was out of range.
 */
#include "game/progress/StoredPrefsCheck.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "game/keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {
namespace {

bool OneOf(std::string_view value, std::initializer_list<std::string_view> allowed) {
  return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// A string key holding something the game never writes; "" means nothing chosen yet.
void CheckChoice(std::string_view key, std::initializer_list<std::string_view> allowed,
                 std::string_view fallback) {
  if (!PlayerPrefs::HasKey(key)) return;
  std::string value = PlayerPrefs::GetString(key);
  if (value.empty() || OneOf(value, allowed)) return;
  // The fallback appears only in the message; this check does not replace the stored string.
  LogWarning("prefs: unknown " + std::string(key) + " '" + value + "'; the game uses " +
             std::string(fallback));
}

}  // namespace

int StoredPrefsCheck::UnlockedLevels() {
  int stored = PlayerPrefs::GetInt(keys::UnlockedLevels);
  // After a repair the next call returns here, so the same bad value is logged and rewritten once.
  if (stored >= 1 && stored <= kLevelCount) return stored;
  // A stored -3 becomes 1 and a stored 35 becomes 20.
  int repaired = std::clamp(stored, 1, kLevelCount);
  // 0 is the first run, which the level screens initialise quietly.
  if (stored != 0) {
    LogWarning("prefs: UnlockedLevels " + std::to_string(stored) + " is outside 1.." +
               std::to_string(kLevelCount) + "; using " + std::to_string(repaired));
  }
  PlayerPrefs::SetInt(keys::UnlockedLevels, repaired);
  return repaired;
}

void StoredPrefsCheck::Run() {
  // With no key stored, Run writes nothing, whereas a direct call to UnlockedLevels would store 1.
  if (PlayerPrefs::HasKey(keys::UnlockedLevels)) UnlockedLevels();
  for (std::string_view balance : {keys::Cash, keys::Gold, keys::Points, keys::Star}) {
    int value = PlayerPrefs::GetInt(balance);
    if (value < 0) {
      LogWarning("prefs: " + std::string(balance) + " is negative (" + std::to_string(value) +
                 "); it counts up from 0 with the next change");
    }
  }
  CheckChoice(keys::Controls, {"Steering", "Tilt", "Buttons", "Arrow"}, "the default scheme");
  CheckChoice(keys::Mode, {"Nature", "Snow", "Night"}, "Nature");
}

}  // namespace kl
