/*
 * Deactivates a pickup of any kind, but only a coin has an effect here: one temporary point and a
 * sound.
 */
#include "game/level/objectives/PowerUps.h"

#include "platform/physics/Collider.h"

namespace kl {

void PowerUps::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(tagName)) return;
  if (bonus == PowerUp::coin) {
    if (GameEconomy* economy = gameEconomy.get()) economy->AddTempPoints(1);
    if (SoundSource* sound = CoinSound.get()) sound->Play();
  }
  gameObject()->SetActive(false);
}

}  // namespace kl
