/*
 * Repaints the stars from the level's stored best on each enable: a best of 2 fills indexes 0 and
 * 1 and outlines index 2, and an unset image is skipped.
 */
#include "game/level/results/CardStars.h"

#include <string>

#include "platform/ui/Style.h"

namespace kl {

void CardStars::OnEnable() {
  const int best = LevelStars::Best(level);
  for (int i = 0; i < LevelStars::kMost; ++i) {
    Image* star = stars[static_cast<size_t>(i)].get();
    if (!star) continue;
    const bool earned = i < best;
    star->setSprite(std::string(ui::style::kIconPrefix) + (earned ? "star" : "star-empty"));
    star->setColor(earned ? ui::style::kWarn : ui::style::kWarn.WithAlpha(0.85f));
  }
}

}  // namespace kl
