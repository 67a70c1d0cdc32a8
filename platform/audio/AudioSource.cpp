#include "platform/audio/AudioSource.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"

namespace kl {

// Writes the clip into the channel's stream at the current pitch, in place of the
// chunk's own samples; the mixer applies the channel volume afterwards.
struct AudioSource::Resampler {
  // Keeps the samples alive while the audio thread reads them.
  std::shared_ptr<const SoundClip> clip;
  // Written by setPitch on the main thread and read once per buffer by Run.
  std::atomic<float> pitch{1.0f};
  double position = 0.0;  // in clip samples; audio thread only
  int deviceRate = 44100;
  int deviceChannels = 2;

  static void Run(int, void* stream, int length, void* self) {
    auto& r = *static_cast<Resampler*>(self);
    const auto& samples = r.clip->samples();
    const auto count = static_cast<double>(samples.size());
    auto* out = static_cast<Sint16*>(stream);
    const int frames = length / (2 * r.deviceChannels);
    // Clip samples to advance per output frame: pitch 1.5 with a 22050 Hz clip on a 44100 Hz
    // device gives 0.75, so positions run 0, 0.75, 1.5.
    const double step = r.pitch.load() * r.clip->sampleRate() / r.deviceRate;
    for (int f = 0; f < frames; ++f) {
      const auto i = static_cast<std::size_t>(r.position);
      const double frac = r.position - static_cast<double>(i);
      // Wrapping the index blends the last sample into the first, so the loop joins smoothly.
      const double next = samples[(i + 1) % samples.size()];
      const auto value = static_cast<Sint16>(samples[i] + frac * (next - samples[i]));
      for (int c = 0; c < r.deviceChannels; ++c) *out++ = value;
      r.position = std::fmod(r.position + step, count);
    }
  }
};

AudioSource::AudioSource(AudioDevice& device) : device_(&device) {
  device_->Register(this);
  channel_ = device_->AcquireChannel();
}

AudioSource::~AudioSource() {
  if (!device_) return;
  device_->ReleaseChannel(channel_);
  device_->Unregister(this);
}

void AudioSource::setClip(std::shared_ptr<const SoundClip> clip) {
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::Play() { Start(false); }

void AudioSource::PlayLooped() { Start(true); }

void AudioSource::Start(bool looped) {
  if (!clip_) {
    LogWarning("AudioSource: play without a clip");
    return;
  }
  // Also removes the old effect, which lets ResampleLoop rewrite the resampler. If playing fails
  // below, the state stays Stopped.
  Stop();
  looping_ = looped;
  if (channel_ >= 0) {
    Mix_Chunk* chunk = device_->ChunkFor(*clip_);
    if (!chunk || Mix_PlayChannel(channel_, chunk, looped ? -1 : 0) < 0) {
      LogWarning("AudioSource: could not play \"" + clip_->name() + "\"");
      return;
    }
    if (looped) ResampleLoop();
    // The state still becomes Playing, so OnResumeAll will release this channel.
    if (device_->allPaused()) Mix_Pause(channel_);
  }
  state_ = State::Playing;
  playedSeconds_ = 0.0;
  runningSince_ = std::chrono::steady_clock::now();
  ApplyVolume();
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  if (Finished()) {
    state_ = State::Stopped;
    return;
  }
  playedSeconds_ = SimulatedSeconds();
  state_ = State::Paused;
  if (channel_ >= 0) Mix_Pause(channel_);
}

void AudioSource::Resume() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  // Restarts the clock so the time spent paused is not counted; playedSeconds_ holds the earlier
  // part.
  runningSince_ = std::chrono::steady_clock::now();
  if (channel_ >= 0 && !device_->allPaused()) Mix_Resume(channel_);
}

void AudioSource::ResampleLoop() {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // Run takes an index modulo the sample count and writes 16-bit output, so empty clips and other
  // formats must not reach it.
  if (clip_->samples().empty() || !Mix_QuerySpec(&rate, &format, &channels) ||
      format != AUDIO_S16SYS) {
    return;  // plays at natural pitch
  }
  if (!resampler_) resampler_ = std::make_unique<Resampler>();
  resampler_->clip = clip_;
  resampler_->pitch = pitch_;
  resampler_->position = 0.0;
  resampler_->deviceRate = rate;
  resampler_->deviceChannels = channels;
  // Registered last, because the audio thread may call Run as soon as this returns.
  Mix_RegisterEffect(channel_, &Resampler::Run, nullptr, resampler_.get());
}

void AudioSource::setPitch(float pitch) {
  // std::clamp would pass NaN through, so it becomes 1 first.
  pitch_ = std::clamp(std::isnan(pitch) ? 1.0f : pitch, 0.25f, 4.0f);
  if (resampler_) resampler_->pitch = pitch_;
}

void AudioSource::Stop() {
  if (channel_ >= 0) {
    // Returns once the audio thread is out of the effect, so the resampler is free.
    Mix_UnregisterAllEffects(channel_);
    Mix_HaltChannel(channel_);
  }
  state_ = State::Stopped;
  playedSeconds_ = 0.0;
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
  ApplyVolume();
}

bool AudioSource::isPlaying() const { return state_ == State::Playing && !Finished(); }

bool AudioSource::Finished() const {
  if (looping_) return false;
  // Mix_Playing counts a paused channel as playing, so a pause is not mistaken for the end.
  if (channel_ >= 0) return Mix_Playing(channel_) == 0;
  return clip_ && SimulatedSeconds() >= clip_->durationSeconds();
}

// Played 0.4 s, paused, then resumed 0.3 s ago gives 0.7. While paused or held by the device, the
// total stands still.
double AudioSource::SimulatedSeconds() const {
  const bool running = state_ == State::Playing && !(device_ && device_->allPaused());
  if (!running) return playedSeconds_;
  const std::chrono::duration<double> since = std::chrono::steady_clock::now() - runningSince_;
  return playedSeconds_ + since.count();
}

void AudioSource::setGroup(AudioDevice::Group group) {
  group_ = group;
  ApplyVolume();
}

float AudioSource::EffectiveVolume() const {
  return device_->muted() ? 0.0f : volume_ * device_->groupVolume(group_);
}

void AudioSource::ApplyVolume() {
  if (channel_ < 0) return;
  const float level = EffectiveVolume();
  Mix_Volume(channel_, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

// Called before the device marks itself paused, so the clock counts up to now.
void AudioSource::OnPauseAll() {
  if (state_ != State::Playing) return;
  playedSeconds_ = SimulatedSeconds();
  if (channel_ >= 0) Mix_Pause(channel_);
}

void AudioSource::OnResumeAll() {
  if (state_ != State::Playing) return;
  runningSince_ = std::chrono::steady_clock::now();
  if (channel_ >= 0) Mix_Resume(channel_);
}

// The mixer is about to close under it: let go of the channel, keep the state and clock.
void AudioSource::OnMixerClosing() {
  if (state_ == State::Playing) playedSeconds_ = SimulatedSeconds();
  runningSince_ = std::chrono::steady_clock::now();
  if (channel_ < 0) return;
  Mix_UnregisterAllEffects(channel_);
  Mix_HaltChannel(channel_);
  channel_ = -1;
}

// On the new mixer a loop picks up again (from its start: the old position is the old
// device's); a one-shot that was cut off counts as finished.
void AudioSource::OnMixerOpened() {
  channel_ = device_->AcquireChannel();
  if (channel_ < 0) return;
  if (looping_ && clip_ && state_ != State::Stopped) {
    Mix_Chunk* chunk = device_->ChunkFor(*clip_);
    if (chunk && Mix_PlayChannel(channel_, chunk, -1) >= 0) {
      ResampleLoop();
      if (state_ == State::Paused || device_->allPaused()) Mix_Pause(channel_);
    } else {
      LogWarning("AudioSource: could not restart \"" + clip_->name() + "\"");
    }
  }
  ApplyVolume();
}

// The device is closing first: keep the play states, lose the mixer.
void AudioSource::DetachFromDevice() {
  // Must come before device_ is cleared, since SimulatedSeconds asks it whether everything is
  // paused. Restarting the clock next avoids counting that time twice.
  if (state_ == State::Playing) playedSeconds_ = SimulatedSeconds();
  runningSince_ = std::chrono::steady_clock::now();
  device_ = nullptr;
  channel_ = -1;
}

}  // namespace kl
