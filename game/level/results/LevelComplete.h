#pragma once
// The level-complete panel's figures: time taken, a time bonus of one or two per
// second, earning and total. The total is paid into the stored cash once, when the
// panel is first shown, before the labels start counting up.
#include "game/level/results/LevelResult.h"

namespace kl {

class LevelComplete : public LevelResult {
 public:
  void Start() override;

  Ref<SoundSource> levelCompleteSound;  // designer-set
};

}  // namespace kl
