#include "platform/audio/GeneratedSound.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

namespace kl {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr double kRate = kGeneratedSampleRate;

// A fixed-seed generator so noisy sounds are the same on every run.
class Noise {
 public:
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
  }

 private:
  std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

// Renders `wave(t)` for `seconds` and scales it so its loudest sample reaches `peak`.
SoundClip Render(const char* name, double seconds, double peak,
                 const std::function<double(double)>& wave) {
  const auto count = static_cast<std::size_t>(std::lround(seconds * kRate));
  std::vector<double> raw(count);
  double loudest = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    raw[i] = wave(static_cast<double>(i) / kRate);
    loudest = std::max(loudest, std::abs(raw[i]));
  }
  const double gain = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(raw[i] * gain, -32767.0, 32767.0)));
  }
  return SoundClip(name, std::move(samples), kGeneratedSampleRate);
}

// A short rise so a one-shot does not start with a click.
double Attack(double t, double seconds) { return std::min(1.0, t / seconds); }

// Every partial and the pulse are whole cycles over one second, so the loop has no seam.
SoundClip EngineHum() {
  return Render("engine hum", 1.0, 0.6, [](double t) {
    const double pulse = 1.0 + 0.25 * std::sin(kTau * 20.0 * t);
    return pulse * (0.50 * std::sin(kTau * 55.0 * t) + 0.30 * std::sin(kTau * 110.0 * t + 0.3) +
                    0.15 * std::sin(kTau * 165.0 * t + 1.1) + 0.06 * std::sin(kTau * 275.0 * t));
  });
}

SoundClip Click() {
  Noise noise;
  return Render("click", 0.03, 0.7, [noise](double t) mutable {
    const double fade = 1.0 - t / 0.03;
    return (0.6 * noise.Next() * std::exp(-t / 0.002) +
            std::sin(kTau * 2800.0 * t) * std::exp(-t / 0.006)) *
           Attack(t, 0.0005) * fade;
  });
}

// Two rising notes, the second ringing out.
SoundClip Coin() {
  return Render("coin", 0.4, 0.6, [](double t) {
    const bool first = t < 0.07;
    const double f = first ? 987.77 : 1318.51;
    const double since = first ? t : t - 0.07;
    const double envelope = first ? 1.0 : std::exp(-since / 0.1);
    const double tone = std::sin(kTau * f * t) + 0.3 * std::sin(3.0 * kTau * f * t);
    return tone * envelope * Attack(t, 0.002) * (1.0 - t / 0.4);
  });
}

// A wail between 550 and 1250 Hz. The sweep's phase is integrated exactly and adds up
// to whole cycles over the two seconds, so the loop has no seam.
SoundClip Siren() {
  return Render("siren", 2.0, 0.6, [](double t) {
    const double cycles = 900.0 * t - (350.0 / std::numbers::pi) * (std::cos(std::numbers::pi * t) - 1.0);
    const double phase = kTau * cycles;
    return std::sin(phase) + 0.3 * std::sin(3.0 * phase);
  });
}

// Three bell notes, each with an inharmonic overtone, struck one after another.
SoundClip StarChime() {
  return Render("star chime", 0.9, 0.6, [](double t) {
    const double notes[] = {1046.50, 1318.51, 1567.98};
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) {
      const double start = 0.08 * i;
      if (t < start) continue;
      const double u = t - start;
      sum += (std::sin(kTau * notes[i] * u) + 0.4 * std::sin(kTau * 2.76 * notes[i] * u)) *
             std::exp(-u / 0.22) * Attack(u, 0.003);
    }
    return sum * (1.0 - t / 0.9);
  });
}

// A falling low thump under a burst of muffled noise.
SoundClip CrashThud() {
  Noise noise;
  double muffled = 0.0;
  return Render("crash thud", 0.6, 0.8, [noise, muffled](double t) mutable {
    muffled += 0.08 * (noise.Next() - muffled);  // one-pole low-pass
    const double cycles = 40.0 * t + 50.0 * 0.12 * (1.0 - std::exp(-t / 0.12));  // 90 Hz falling to 40
    const double body = std::sin(kTau * cycles) * std::exp(-t / 0.15);
    const double rubble = 3.0 * muffled * std::exp(-t / 0.05);
    return (body + rubble) * Attack(t, 0.001) * (1.0 - t / 0.6);
  });
}

// A squeal of tyres: noise through a resonance that wanders, looped while skidding.
SoundClip TyreSkid() {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(kGeneratedSampleRate / 2));
  std::uint32_t noise = 0x2545f491u;
  double low = 0, band = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    const double white = static_cast<double>(noise) / 4294967295.0 * 2 - 1;
    const double t = static_cast<double>(i) / kRate;
    const double f = 2 * std::sin(3.14159 * (1700 + 250 * std::sin(6.283 * 3 * t)) / kRate);
    low += f * band;
    band += f * (white - low - 0.08 * band);  // a narrow band-pass: the squeal
    samples[i] = static_cast<std::int16_t>(std::clamp(band * 2600, -32000.0, 32000.0));
  }
  return SoundClip("Skid", std::move(samples), kGeneratedSampleRate);
}

}  // namespace

SoundClip GenerateSound(GeneratedSound kind) {
  switch (kind) {
    case GeneratedSound::EngineHum: return EngineHum();
    case GeneratedSound::Click: return Click();
    case GeneratedSound::Coin: return Coin();
    case GeneratedSound::Siren: return Siren();
    case GeneratedSound::StarChime: return StarChime();
    case GeneratedSound::CrashThud: return CrashThud();
    case GeneratedSound::TyreSkid: return TyreSkid();
  }
  return SoundClip("silence", {}, kGeneratedSampleRate);
}

namespace {

constexpr std::array kAllSounds = {GeneratedSound::EngineHum, GeneratedSound::Click,
                                   GeneratedSound::Coin,      GeneratedSound::Siren,
                                   GeneratedSound::StarChime, GeneratedSound::CrashThud,
                                   GeneratedSound::TyreSkid};
static_assert(static_cast<std::size_t>(GeneratedSound::TyreSkid) + 1 == kAllSounds.size(),
              "every kind is on the list, in order");

// The shared clips. A clip is claimed (`making`) by whoever starts it, so the worker and
// a scene never synthesise the same one twice; the other waits for it.
class SoundShelf {
 public:
  ~SoundShelf() {
    if (worker_.joinable()) worker_.join();
  }

  std::shared_ptr<const SoundClip> Get(GeneratedSound kind) {
    Entry& entry = entries_[Index(kind)];
    std::unique_lock lock(mutex_);
    if (!entry.clip && !entry.making) {
      entry.making = true;
      lock.unlock();
      auto clip = std::make_shared<const SoundClip>(GenerateSound(kind));
      lock.lock();
      entry.clip = std::move(clip);
      entry.making = false;
      made_.notify_all();
    }
    made_.wait(lock, [&] { return entry.clip != nullptr; });
    return entry.clip;
  }

  void Prepare() {
    std::lock_guard lock(mutex_);
    if (worker_.joinable()) return;
    worker_ = std::thread([this] {
      for (GeneratedSound kind : kAllSounds) Get(kind);
    });
  }

 private:
  struct Entry {
    std::shared_ptr<const SoundClip> clip;
    bool making = false;
  };

  static std::size_t Index(GeneratedSound kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < kAllSounds.size() ? i : 0;
  }

  std::mutex mutex_;
  std::condition_variable made_;
  std::array<Entry, kAllSounds.size()> entries_;
  std::thread worker_;
};

SoundShelf& Shelf() {
  static SoundShelf shelf;
  return shelf;
}

}  // namespace

std::shared_ptr<const SoundClip> SharedSound(GeneratedSound kind) { return Shelf().Get(kind); }

void PrepareSharedSounds() { Shelf().Prepare(); }

}  // namespace kl
