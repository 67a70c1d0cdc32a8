#pragma once
// The level-complete panel's figures: time taken, a time bonus of one or two per
// second, earning and total. The total is paid into the stored cash once, when the
// panel is first shown, before the labels start counting up. The stars it earns
// (LevelStars) set how many the panel's reveal shows and raise the level's stored best.
#include "game/frontend/widgets/StarsFX.h"
#include "game/level/results/LevelResult.h"

namespace kl {

class LevelComplete : public LevelResult {
 public:
  void Start() override;

  Ref<SoundSource> levelCompleteSound;  // designer-set
  Ref<StarsFX> starReveal;              // designer-set, may be unset: then no stars are shown

  int stars() const { return stars_; }

 private:
  void EarnStars();

  int stars_ = 0;
};

}  // namespace kl
