#pragma once
// The stars a cleared level earns, and the best a player has earned in each level.
// A clear earns one star; finishing with at least half the time limit left earns a
// second; ending with no health lost (a repair counts) earns a third. A failure earns
// none and records nothing. The best is kept in the store per level and only raised.
#include <string>

namespace kl {

class LevelStars {
 public:
  static constexpr int kMost = 3;

  static int ForClear(float timeLeft, float timeLimit, int healthLeft, int healthAtStart);
  // 0 to 3; 0 for a level never cleared, and for a number outside 0..3 in the store.
  static int Best(int level);
  // Raises the stored best of `level` to `stars` (clamped to 0..3); never lowers it.
  // Nothing for a level number below 1.
  static void Record(int level, int stars);
  static std::string Key(int level);
};

}  // namespace kl
