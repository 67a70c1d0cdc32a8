#pragma once
// The stars a cleared level earns, and the best a player has earned in each level.
// A clear earns one star; a clear in no more than the level's two-star time earns two,
// and in no more than its three-star time three. Each level's times come from the
// driving bot's time on it (docs/par.md): three stars need a drive close to the bot's,
// two a clean one. A time left unset (0) is never met. A failure earns none and records
// nothing. The best is kept in the store per level and only raised.
#include <string>

namespace kl {

class LevelStars {
 public:
  static constexpr int kMost = 3;

  static int ForClear(float timeTaken, float threeStarTime, float twoStarTime);
  // 0 to 3; 0 for a level never cleared, and for a number outside 0..3 in the store.
  static int Best(int level);
  // Raises the stored best of `level` to `stars` (clamped to 0..3); never lowers it.
  // Nothing for a level number below 1.
  static void Record(int level, int stars);
  static std::string Key(int level);
};

}  // namespace kl
