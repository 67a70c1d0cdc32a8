#include "platform/audio/AudioSource.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"

namespace kl {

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
  Stop();
  looping_ = looped;
  if (channel_ >= 0) {
    Mix_Chunk* chunk = device_->ChunkFor(*clip_);
    if (!chunk || Mix_PlayChannel(channel_, chunk, looped ? -1 : 0) < 0) {
      LogWarning("AudioSource: could not play \"" + clip_->name() + "\"");
      return;
    }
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
  runningSince_ = std::chrono::steady_clock::now();
  if (channel_ >= 0 && !device_->allPaused()) Mix_Resume(channel_);
}

void AudioSource::Stop() {
  if (channel_ >= 0) Mix_HaltChannel(channel_);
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
  if (channel_ >= 0) return Mix_Playing(channel_) == 0;
  return clip_ && SimulatedSeconds() >= clip_->durationSeconds();
}

double AudioSource::SimulatedSeconds() const {
  const bool running = state_ == State::Playing && !(device_ && device_->allPaused());
  if (!running) return playedSeconds_;
  const std::chrono::duration<double> since = std::chrono::steady_clock::now() - runningSince_;
  return playedSeconds_ + since.count();
}

void AudioSource::ApplyVolume() {
  if (channel_ < 0) return;
  const float level = device_->muted() ? 0.0f : volume_;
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

// The device is closing first: keep the play states, lose the mixer.
void AudioSource::DetachFromDevice() {
  if (state_ == State::Playing) playedSeconds_ = SimulatedSeconds();
  runningSince_ = std::chrono::steady_clock::now();
  device_ = nullptr;
  channel_ = -1;
}

}  // namespace kl
