#pragma once
// The sound output. Opening never fails the game: without a usable device it first
// tries SDL's "dummy" driver (mixing runs, nothing is heard) and, failing that, runs
// with no mixer at all, where sources still keep their play state and timing.
//
// One device at a time holds the mixer (it is process-global); a second one made while
// the first is open runs without a mixer. Create the device before any AudioSource and
// destroy it after the last one.
//
// Output devices come and go while the game runs: HandleEvent, fed every SDL event,
// reopens the mixer on the system's default output when the one in use goes away, or
// when one appears while it plays silently. Volumes, mute and pause carry over, and
// loops that were playing start again; one-shots cut off by the change just end.
#include <cstdint>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
union SDL_Event;

namespace kl {

class AudioSource;
class SoundClip;

class AudioDevice {
 public:
  enum class Mode {
    Speakers,  // a real output device
    Silent,    // the dummy driver: mixing runs, nothing is heard
    NoMixer,   // no audio at all; sources simulate their timing
  };

  enum class Output {
    Speakers,  // the system's sound output, with the fallbacks above
    Silent,    // never touches a real device: no mixer, sources keep their timing
  };

  explicit AudioDevice(Output output = Output::Speakers);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  Mode mode() const { return mode_; }
  bool hasMixer() const { return mode_ != Mode::NoMixer; }

  // The player's volume for each kind of sound, 0..1, on top of each source's own.
  enum class Group { Effects, Engine };
  void setGroupVolume(Group group, float volume);
  float groupVolume(Group group) const { return group == Group::Engine ? engineVolume_ : effectsVolume_; }

  // Follows the game's sound setting: every source goes quiet but keeps playing.
  void setMuted(bool muted);
  bool muted() const { return muted_; }

  // For losing and regaining window focus. Sources the game paused itself stay paused
  // after ResumeAll; sources started while everything is paused wait for ResumeAll.
  void PauseAll();
  void ResumeAll();
  bool allPaused() const { return allPaused_; }

  // Reacts to SDL_AUDIODEVICEADDED / SDL_AUDIODEVICEREMOVED for output devices; other
  // events are ignored. True when it reopened the mixer.
  bool HandleEvent(const SDL_Event& event);
  // Closes the mixer and opens it again on the current default output, with fallbacks.
  void Reopen();

 private:
  friend class AudioSource;
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  int AcquireChannel();
  void ReleaseChannel(int channel);
  Mix_Chunk* ChunkFor(const SoundClip& clip);
  void Open();
  void Close();

  Mode mode_ = Mode::NoMixer;
  Output output_;
  bool muted_ = false;
  float effectsVolume_ = 1, engineVolume_ = 1;
  bool allPaused_ = false;
  std::vector<AudioSource*> sources_;
  std::vector<int> freeChannels_;
  int channelCount_ = 0;
  // Converted clips by clip id, freed when the device closes.
  std::unordered_map<std::uint64_t, Mix_Chunk*> chunks_;
};

}  // namespace kl
