/*
 * Keeps the sound switch and the two group volumes in PlayerPrefs and passes them to the sound
 * device. The setters store first, and ApplyVolumes then reads the stored values back.
 */
#include "game/frontend/settings/SoundSetting.h"

#include <algorithm>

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

namespace {
const char* VolumeKey(AudioDevice::Group group) {
  // Any group other than Engine shares the effects key.
  return group == AudioDevice::Group::Engine ? "Sound.Engine" : "Sound.Effects";
}
}  // namespace

int SoundSetting::Volume(AudioDevice::Group group) {
  return std::clamp(PlayerPrefs::GetInt(VolumeKey(group), 100), 0, 100);
}

void SoundSetting::SetVolume(AudioDevice::Group group, int percent) {
  PlayerPrefs::SetInt(VolumeKey(group), std::clamp(percent, 0, 100));
  PlayerPrefs::Save();
  ApplyVolumes();
}

void SoundSetting::ApplyVolumes() {
  // Both groups are sent even when only one changed; a stored 70 goes out as 0.7.
  for (auto group : {AudioDevice::Group::Effects, AudioDevice::Group::Engine})
    SoundSource::Device().setGroupVolume(group, static_cast<float>(Volume(group)) / 100.0f);
}

}  // namespace kl
