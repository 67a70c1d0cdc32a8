#pragma once
// A sound attached to a scene object: the component the game's scenes hold.
#include <memory>

#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundClip.h"
#include "platform/engine/Component.h"

namespace kl {

class AudioDevice;

class SoundSource : public Component {
 public:
  // The device every source plays on; the windowed app installs its own at start-up.
  // Without one (headless runs, tests, tools) a silent device is made on first use: it
  // never opens the system's sound output.
  static void InstallDevice(AudioDevice* device);
  static AudioDevice& Device();

  void Awake() override;
  void OnDisable() override;

  void setClip(std::shared_ptr<const SoundClip> clip);
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  bool isPaused() const;

  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;
  // The player's effects or engine volume scales it.
  AudioDevice::Group group = AudioDevice::Group::Effects;
  // Looped playback only (see AudioSource::setPitch); applies at once while playing.
  void setPitch(float pitch);

 private:
  AudioSource& Source();
  std::unique_ptr<AudioSource> source_;
  std::shared_ptr<const SoundClip> clip_;
};

}  // namespace kl
