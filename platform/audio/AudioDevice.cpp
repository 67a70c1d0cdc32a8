#include "platform/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundClip.h"
#include "platform/engine/Log.h"

namespace kl {
namespace {

bool g_mixerTaken = false;

bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No format changes allowed: SDL converts for the hardware, the mixer always sees this.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    // SDL counts subsystem initialisations, so a failed open must give back the one taken above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

AudioDevice::AudioDevice(Output output) : output_(output) { Open(); }

void AudioDevice::Open() {
  // Headless runs and tests: opening a sound server costs a long frame and, on a
  // desktop, would play through its speakers.
  if (output_ == Output::Silent) return;
  if (g_mixerTaken) {
    LogWarning("audio: another device holds the mixer; this one stays silent");
    return;
  }
  if (OpenMixer()) {
    const char* driver = SDL_GetCurrentAudioDriver();
    mode_ = driver && std::string(driver) == "dummy" ? Mode::Silent : Mode::Speakers;
  } else {
    LogWarning(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = OpenMixer();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (opened) {
      mode_ = Mode::Silent;
    } else {
      LogWarning(std::string("audio: the silent driver failed too (") + SDL_GetError() +
                 "), running without a mixer");
    }
  }
  if (hasMixer()) g_mixerTaken = true;
  // Starting a driver announces every device it finds; those are this open's own news,
  // and handled they would reopen again, frame after frame when no device works.
  SDL_FlushEvents(SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED);
}

void AudioDevice::Close() {
  if (!hasMixer()) return;
  Mix_HaltChannel(-1);
  for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  freeChannels_.clear();
  channelCount_ = 0;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_mixerTaken = false;
  mode_ = Mode::NoMixer;
}

AudioDevice::~AudioDevice() {
  for (AudioSource* source : sources_) source->DetachFromDevice();
  Close();
}

bool AudioDevice::HandleEvent(const SDL_Event& event) {
  if (event.type != SDL_AUDIODEVICEADDED && event.type != SDL_AUDIODEVICEREMOVED) return false;
  if (event.adevice.iscapture || output_ == Output::Silent) return false;
  // A device plugged in while real speakers play changes nothing; SDL keeps the open one.
  if (event.type == SDL_AUDIODEVICEADDED && mode_ == Mode::Speakers) return false;
  Log(std::string("audio: output device ") +
          (event.type == SDL_AUDIODEVICEADDED ? "added" : "removed") + ", reopening");
  Reopen();
  return true;
}

void AudioDevice::Reopen() {
  for (AudioSource* source : sources_) source->OnMixerClosing();
  Close();
  Open();
  for (AudioSource* source : sources_) source->OnMixerOpened();
}

void AudioDevice::setGroupVolume(Group group, float volume) {
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  (group == Group::Engine ? engineVolume_ : effectsVolume_) = v;
  for (AudioSource* source : sources_) source->ApplyVolume();
}

void AudioDevice::setMuted(bool muted) {
  muted_ = muted;
  for (AudioSource* source : sources_) source->ApplyVolume();
}

void AudioDevice::PauseAll() {
  if (allPaused_) return;
  for (AudioSource* source : sources_) source->OnPauseAll();
  allPaused_ = true;
}

void AudioDevice::ResumeAll() {
  if (!allPaused_) return;
  allPaused_ = false;
  for (AudioSource* source : sources_) source->OnResumeAll();
}

void AudioDevice::Register(AudioSource* source) { sources_.push_back(source); }

void AudioDevice::Unregister(AudioSource* source) { std::erase(sources_, source); }

// Returns -1 without a mixer, which sources take as the cue to simulate. With channels 0 to 2
// handed out and 1 released, the next call gives 1 and the one after it 3.
int AudioDevice::AcquireChannel() {
  if (!hasMixer()) return -1;
  if (!freeChannels_.empty()) {
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
  }
  // Each source owns one mixer channel for its life; the mixer grows on demand.
  Mix_AllocateChannels(channelCount_ + 1);
  return channelCount_++;
}

void AudioDevice::ReleaseChannel(int channel) {
  // SDL_mixer reads channel -1 as all channels, so letting it through would halt every source.
  if (!hasMixer() || channel < 0) return;
  Mix_UnregisterAllEffects(channel);
  Mix_HaltChannel(channel);
  Mix_Volume(channel, MIX_MAX_VOLUME);
  freeChannels_.push_back(channel);
}

// Converts a clip on first use and caches it by id. The chunk has its own copy of the audio, so
// the local WAV buffer may go. A failure is not cached, so the next play tries again.
Mix_Chunk* AudioDevice::ChunkFor(const SoundClip& clip) {
  if (!hasMixer()) return nullptr;
  if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second;
  const std::vector<std::uint8_t> wav = clip.ToWav();
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    LogError("audio: could not load clip \"" + clip.name() + "\": " + Mix_GetError());
    return nullptr;
  }
  chunks_.emplace(clip.id(), chunk);
  return chunk;
}

}  // namespace kl
