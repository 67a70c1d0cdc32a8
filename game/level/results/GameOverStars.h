#pragma once
// The summary screen's star sounds: one to three, spaced animationSpeed apart, for a
// score. The star images themselves are the scene's.
#include "platform/audio/SoundSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameOverStars : public Component {
 public:
  GameOverStars();

  // None for 0 or less, one for 1 to 3, two for 4 to 7, three from 8 on.
  void ShowStars(int mValue);
  // Target of the delayed call "PlaySound"; keeps that name.
  void PlaySound();

  // Designer-set.
  Ref<GameObject> Star1;
  Ref<GameObject> Star2;
  Ref<GameObject> Star3;
  Ref<SoundSource> StarSound;

 private:
  float animationSpeed = 0.3f;
};

// The number of stars a score earns.
int StarsForScore(int mValue);

}  // namespace kl
