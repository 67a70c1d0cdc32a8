/*
 * Plays a scene object's sound through an AudioSource that is made only when Play or setPitch
 * first needs it. Pause, UnPause and Stop do nothing before that. The volume, group and loop
 * fields are read in Play, so changing one takes effect at the next Play.
 */
#include "platform/audio/SoundSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/engine/RunServices.h"

namespace kl {
namespace {
AudioDevice* g_device = nullptr;
}

void SoundSource::InstallDevice(AudioDevice* device) { g_device = device; }

AudioDevice& SoundSource::Device() {
  // With no device installed, the silent one becomes current and stays so until another is
  // installed.
  if (!g_device) {
    static AudioDevice fallback(AudioDevice::Output::Silent);
    g_device = &fallback;
  }
  return *g_device;
}

AudioSource& SoundSource::Source() {
  if (!source_) {
    // The source is bound to the device current at this moment, so a later InstallDevice does not
    // move it.
    source_ = std::make_unique<AudioSource>(Device());
    if (clip_) source_->setClip(clip_);
  }
  return *source_;
}

void SoundSource::Awake() {
  if (playOnAwake) Play();
}

// Like a typical engine: a source on an object that goes inactive stops sounding.
void SoundSource::OnDisable() {
  if (source_) source_->Stop();
}

void SoundSource::setClip(std::shared_ptr<const SoundClip> clip) {
  clip_ = std::move(clip);
  if (source_) source_->setClip(clip_);
}

void SoundSource::Play() {
  AudioSource& s = Source();
  s.setVolume(volume);
  s.setGroup(group);
  if (loop) s.PlayLooped();
  else s.Play();
}

void SoundSource::setPitch(float pitch) { Source().setPitch(pitch); }

void SoundSource::Pause() {
  if (source_) source_->Pause();
}

void SoundSource::UnPause() {
  if (source_) source_->Resume();
}

void SoundSource::Stop() {
  if (source_) source_->Stop();
}

bool SoundSource::isPlaying() const { return source_ && source_->isPlaying(); }
bool SoundSource::isPaused() const { return source_ && source_->isPaused(); }

const RunServices::Piece kSoundPiece("sound device", [] { SoundSource::InstallDevice(nullptr); });

}  // namespace kl
