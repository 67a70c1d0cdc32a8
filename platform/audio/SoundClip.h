#pragma once
// A sound held as 16-bit mono PCM. Clips never change once made, so a clip and its
// copies share one id and the device converts each id to its own format only once.
#include <cstdint>
#include <string>
#include <vector>

namespace kl {

class SoundClip {
 public:
  SoundClip(std::string name, std::vector<std::int16_t> samples, int sampleRate);

  const std::string& name() const { return name_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  double durationSeconds() const;
  std::uint64_t id() const { return id_; }

  // A complete RIFF/WAVE file of the clip, the form the mixer loads and converts.
  std::vector<std::uint8_t> ToWav() const;

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
  int sampleRate_;
  std::uint64_t id_;
};

}  // namespace kl
