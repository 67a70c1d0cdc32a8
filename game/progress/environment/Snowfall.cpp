/*
 * Switches the snow emitter once at start, using SetTextures' mode index, where 0 is "Snow".
 */
#include "game/progress/environment/Snowfall.h"

#include "game/keys/PrefKeys.h"
#include "game/progress/environment/SetTextures.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void Snowfall::Start() {
  ParticleEmitter* emitter = snow.get();
  if (!emitter) return;
  emitter->setEnabled(SetTextures::IndexOf(PlayerPrefs::GetString(keys::Mode)) == 0);
}

}  // namespace kl
