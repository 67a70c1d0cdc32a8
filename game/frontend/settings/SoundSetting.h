#pragma once
// The stored sound switch and volumes, and what they do to the game's audio.
//   Sound.Effects, Sound.Engine   0..100 % (100)
#include "platform/audio/AudioDevice.h"

namespace kl {

class SoundSetting {
 public:
  // "Sound" as stored; a player who has never chosen hears the game.
  static bool IsOn();
  // Stores the choice and mutes or unmutes every sound at once.
  static void Set(bool on);
  // Mutes or unmutes without storing (showing a stored choice at start).
  static void Apply(bool on);

  static int Volume(AudioDevice::Group group);
  // Stores a volume (clamped to 0..100) and applies it at once.
  static void SetVolume(AudioDevice::Group group, int percent);
  // Hands both stored volumes to the sound device.
  static void ApplyVolumes();
};

}  // namespace kl
