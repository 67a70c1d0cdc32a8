#include "platform/audio/GeneratedSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

namespace kl {
namespace {

struct Expected {
  GeneratedSound kind;
  double minSeconds;
  double maxSeconds;
  bool loops;
  int minPeak = 32767 / 3;
};

constexpr Expected kSounds[] = {
    {GeneratedSound::EngineHum, 0.5, 2.0, true},   {GeneratedSound::Click, 0.01, 0.08, false},
    {GeneratedSound::Coin, 0.15, 0.8, false},      {GeneratedSound::Siren, 1.0, 4.0, true},
    {GeneratedSound::StarChime, 0.3, 1.5, false},  {GeneratedSound::CrashThud, 0.2, 1.0, false},
    // The squeal is written quieter than the rest, as the game has always played it.
    {GeneratedSound::TyreSkid, 0.3, 1.0, true, 32767 / 5},
};

int Peak(const std::vector<std::int16_t>& s) {
  int peak = 0;
  for (auto v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

int LargestStep(const std::vector<std::int16_t>& s) {
  int step = 0;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

TEST(GeneratedSound, LengthsLoudnessAndEnds) {
  for (const Expected& e : kSounds) {
    const SoundClip clip = GenerateSound(e.kind);
    SCOPED_TRACE(clip.name());
    EXPECT_EQ(clip.sampleRate(), kGeneratedSampleRate);
    EXPECT_GE(clip.durationSeconds(), e.minSeconds);
    EXPECT_LE(clip.durationSeconds(), e.maxSeconds);
    const auto& s = clip.samples();
    ASSERT_FALSE(s.empty());
    EXPECT_GT(Peak(s), e.minPeak);
    EXPECT_LT(Peak(s), 32767);  // headroom, no clipping
    double energy = 0;
    for (auto v : s) energy += static_cast<double>(v) * v;
    EXPECT_GT(std::sqrt(energy / s.size()), 1000.0);  // not a lone spike
    if (e.loops) {
      // The jump from the last sample back to the first is no bigger than any step
      // inside the clip, so looping makes no click.
      EXPECT_LE(std::abs(s.front() - s.back()), LargestStep(s)) << s.front() << " vs " << s.back();
    } else {
      EXPECT_LT(std::abs(s.back()), 200) << "a one-shot fades out";
      EXPECT_LT(std::abs(s.front()), 200) << "a one-shot starts without a click";
    }
  }
}

TEST(GeneratedSound, SameKindSameSamplesAndWavLayout) {
  const SoundClip a = GenerateSound(GeneratedSound::CrashThud);
  const SoundClip b = GenerateSound(GeneratedSound::CrashThud);
  EXPECT_EQ(a.samples(), b.samples());
  EXPECT_NE(a.id(), b.id());

  const auto wav = a.ToWav();
  ASSERT_EQ(wav.size(), 44 + a.samples().size() * 2);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  // Little-endian sample rate at byte 24, first sample at byte 44.
  EXPECT_EQ(wav[24] | wav[25] << 8 | wav[26] << 16, kGeneratedSampleRate);
  EXPECT_EQ(static_cast<std::int16_t>(wav[44] | wav[45] << 8), a.samples()[0]);
}

// The worker started at launch and the scenes asking for clips race for the same ones:
// each kind is made once, every asker gets that one clip, with the samples made on demand.
TEST(GeneratedSound, SharedClipsPreparedOffThreadAreOnePerKindAndUnchanged) {
  PrepareSharedSounds();
  std::vector<std::shared_ptr<const SoundClip>> seen[4];
  std::vector<std::thread> askers;
  for (auto& clips : seen)
    askers.emplace_back([&clips] {
      for (const Expected& e : kSounds) clips.push_back(SharedSound(e.kind));
    });
  PrepareSharedSounds();  // a second call starts nothing new
  for (std::thread& t : askers) t.join();
  for (size_t i = 0; i < std::size(kSounds); ++i) {
    const SoundClip& clip = *seen[0][i];
    SCOPED_TRACE(clip.name());
    for (const auto& clips : seen) EXPECT_EQ(clips[i].get(), &clip);
    EXPECT_EQ(SharedSound(kSounds[i].kind).get(), &clip);
    EXPECT_EQ(clip.samples(), GenerateSound(kSounds[i].kind).samples());
  }
}

}  // namespace
}  // namespace kl
