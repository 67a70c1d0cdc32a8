#include "game/level/results/LevelStars.h"

#include <algorithm>

#include "game/keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

int LevelStars::ForClear(float timeTaken, float threeStarTime, float twoStarTime) {
  if (threeStarTime > 0 && timeTaken <= threeStarTime) return 3;
  if (twoStarTime > 0 && timeTaken <= twoStarTime) return 2;
  return 1;
}

std::string LevelStars::Key(int level) { return std::string(keys::BestStarsPrefix) + std::to_string(level); }

int LevelStars::Best(int level) {
  const int stored = PlayerPrefs::GetInt(Key(level));
  // An edited store is not trusted: a card shows at most three stars and never fewer than none.
  if (stored < 0 || stored > kMost) return 0;
  return stored;
}

void LevelStars::Record(int level, int stars) {
  if (level < 1) {
    LogWarning("LevelStars: no level " + std::to_string(level) + " to record stars for");
    return;
  }
  stars = std::clamp(stars, 0, kMost);
  if (stars <= Best(level)) return;
  PlayerPrefs::SetInt(Key(level), stars);
}

}  // namespace kl
