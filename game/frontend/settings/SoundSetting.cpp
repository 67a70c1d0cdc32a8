/*
 * Keeps the sound choice as 1 or 0 in the preferences, a missing value counting as on, and applies
 * it by muting the sound device.
 */
#include "game/frontend/settings/SoundSetting.h"

#include "game/keys/PrefKeys.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

bool SoundSetting::IsOn() { return PlayerPrefs::GetInt(keys::Sound, 1) != 0; }

void SoundSetting::Set(bool on) {
  PlayerPrefs::SetInt(keys::Sound, on ? 1 : 0);
  Apply(on);
}

void SoundSetting::Apply(bool on) { SoundSource::Device().setMuted(!on); }

}  // namespace kl
