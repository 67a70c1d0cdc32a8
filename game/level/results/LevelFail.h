#pragma once
// The level-fail panel's figures: the time the level ran, and earning, bonus and total,
// which stay 0: the level's earning is never paid on a failure, since the
// level-complete panel may open in the same frame and pays it already. Also asks for
// an interstitial. It names how the level ended: time up, or the manager's reason.
#include "game/level/results/LevelResult.h"

namespace kl {

class LevelFail : public LevelResult {
 public:
  void Start() override;

  Ref<SoundSource> levelFailedSound;  // designer-set
  // Beyond the figures: a time-up shows its own title, and the panel says why.
  Ref<GameObject> FailedTitle;
  Ref<GameObject> TimeUpTitle;
  Ref<Text> ReasonText;

 private:
  void ShowReason(const GameManager* manager);
};

}  // namespace kl
