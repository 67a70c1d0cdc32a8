#pragma once
// Plays one clip at a time on its own mixer channel: once or looped, paused (Resume goes
// on from the same place) or stopped (the next Play starts over). Main thread only.
// Without a mixer the source keeps the same states and ends a one-shot after the clip's
// duration, so the game behaves the same with or without sound.
#include <chrono>
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundClip.h"

namespace kl {

class AudioDevice;

class AudioSource {
 public:
  explicit AudioSource(AudioDevice& device);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // Stops what was playing.
  void setClip(std::shared_ptr<const SoundClip> clip);
  const std::shared_ptr<const SoundClip>& clip() const { return clip_; }

  void Play();        // from the start, once
  void PlayLooped();  // from the start, until Stop
  void Pause();
  void Resume();
  void Stop();

  // 0 (silent) to 1 (full), clamped; the device's mute overrides it without losing it.
  void setVolume(float volume);
  float volume() const { return volume_; }
  // Which of the player's volumes scales it (effects unless set).
  void setGroup(AudioDevice::Group group);
  AudioDevice::Group group() const { return group_; }
  // What the mixer plays it at: muted, own volume and the group's.
  float EffectiveVolume() const;

  // Speed and pitch of looped playback, such as the engine hum following the car's
  // speed: 1 is natural, clamped to 0.25..4, and it changes while the loop plays.
  // One-shots always play at their natural pitch.
  void setPitch(float pitch);
  float pitch() const { return pitch_; }

  // Sounding or due to sound: started, not paused by the game, not finished. A source
  // held by AudioDevice::PauseAll still counts as playing.
  bool isPlaying() const;
  bool isPaused() const { return state_ == State::Paused; }
  bool isLooping() const { return looping_; }

 private:
  friend class AudioDevice;
  enum class State { Stopped, Playing, Paused };
  // Shared with the audio thread while a loop plays.
  struct Resampler;

  void Start(bool looped);
  void ResampleLoop();
  bool Finished() const;
  double SimulatedSeconds() const;
  void ApplyVolume();
  void OnPauseAll();
  void OnResumeAll();
  void DetachFromDevice();
  void OnMixerClosing();
  void OnMixerOpened();

  AudioDevice* device_;
  int channel_ = -1;
  std::shared_ptr<const SoundClip> clip_;
  State state_ = State::Stopped;
  bool looping_ = false;
  float volume_ = 1.0f;
  AudioDevice::Group group_ = AudioDevice::Group::Effects;
  float pitch_ = 1.0f;
  std::unique_ptr<Resampler> resampler_;
  // The clock kept when there is no mixer: seconds played before the last (re)start.
  double playedSeconds_ = 0.0;
  std::chrono::steady_clock::time_point runningSince_;
};

}  // namespace kl
