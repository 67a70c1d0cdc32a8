/*
 * Holds mono 16-bit samples and writes them out as an in-memory WAV, which AudioDevice::ChunkFor
 * loads into the mixer.
 */
#include "platform/audio/SoundClip.h"

#include <atomic>

namespace kl {
namespace {

// AudioDevice caches chunks by this id, so it must not repeat; it is atomic because clips are also
// made on a worker thread.
std::uint64_t NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// Low byte first on any host, as WAV requires: 0x1234 is stored as 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

SoundClip::SoundClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      id_(NextId()) {}

double SoundClip::durationSeconds() const {
  return static_cast<double>(samples_.size()) / sampleRate_;
}

std::vector<std::uint8_t> SoundClip::ToWav() const {
  const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + dataBytes);
  PutTag(wav, "RIFF");
  // Counts the bytes after this field: 100 samples give 200 data bytes, 236 here and 244 in total.
  Put32(wav, 36 + dataBytes);
  PutTag(wav, "WAVE");
  PutTag(wav, "fmt ");
  Put32(wav, 16);   // PCM format chunk size
  Put16(wav, 1);    // PCM
  Put16(wav, 1);    // mono
  Put32(wav, static_cast<std::uint32_t>(sampleRate_));
  Put32(wav, static_cast<std::uint32_t>(sampleRate_) * 2);  // bytes a second
  Put16(wav, 2);    // bytes a frame
  Put16(wav, 16);   // bits a sample
  PutTag(wav, "data");
  Put32(wav, dataBytes);
  for (std::int16_t s : samples_) Put16(wav, static_cast<std::uint16_t>(s));
  return wav;
}

}  // namespace kl
