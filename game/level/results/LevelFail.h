#pragma once
// The level-fail panel's figures: the time the level ran, and earning, bonus and total,
// which stay 0: the level's earning is never paid on a failure, since the
// level-complete panel may open in the same frame and pays it already. Also asks for
// an interstitial.
#include "game/level/results/LevelResult.h"

namespace kl {

class LevelFail : public LevelResult {
 public:
  void Start() override;

  Ref<SoundSource> levelFailedSound;  // designer-set
};

}  // namespace kl
