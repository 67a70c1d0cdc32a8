/*
 * A score becomes a star count, and that many delayed calls reach PlaySound through the name the
 * constructor exposes.
 */
#include "game/level/results/GameOverStars.h"

namespace kl {

int StarsForScore(int mValue) {
  if (mValue >= 8) return 3;
  if (mValue >= 4) return 2;
  if (mValue >= 1) return 1;
  return 0;
}

GameOverStars::GameOverStars() { Expose<GameOverStars>({{"PlaySound", &GameOverStars::PlaySound}}); }

void GameOverStars::ShowStars(int mValue) {
  int stars = StarsForScore(mValue);
  // Three stars give delays of 0, 0.3 and 0.6.
  for (int i = 0; i < stars; ++i) Invoke("PlaySound", animationSpeed * static_cast<float>(i));
}

void GameOverStars::PlaySound() {
  if (SoundSource* s = StarSound.get()) s->Play();
}

}  // namespace kl
