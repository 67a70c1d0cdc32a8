#include "game/level/PoliceCar.h"

namespace kl {

void PoliceCar::SirenOn() {
  isSirenOn = true;
  if (SoundSource* s = sirenSound.get()) {
    // Paused by SirenOff: carry on from there rather than start over.
    if (s->isPaused()) s->UnPause();
    else if (!s->isPlaying()) s->Play();
  }
  if (GameObject* lights = siren.get()) lights->SetActive(true);
}

void PoliceCar::SirenOff() {
  isSirenOn = false;
  if (SoundSource* s = sirenSound.get()) s->Pause();
  if (GameObject* lights = siren.get()) lights->SetActive(false);
}

}  // namespace kl
