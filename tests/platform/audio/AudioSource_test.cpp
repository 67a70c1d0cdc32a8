#include "platform/audio/AudioSource.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/GeneratedSound.h"
#include "platform/engine/Log.h"

namespace kl {
namespace {

using namespace std::chrono_literals;

std::shared_ptr<const SoundClip> Clip(GeneratedSound kind) {
  return std::make_shared<const SoundClip>(GenerateSound(kind));
}

// Returns as soon as the condition holds, looking every 5 ms, and gives up after three seconds. A
// slow machine thus gets more time without making the usual run longer.
bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// The loudest sample the mixer writes to the device, read on the audio thread.
std::atomic<int> g_outputPeak{0};

// The length is in bytes and a sample takes two, hence len / 2. Widening to int before abs matters
// for -32768, whose positive value does not fit in 16 bits.
void MeasureOutput(void*, Uint8* stream, int len) {
  const auto* s = reinterpret_cast<const Sint16*>(stream);
  int peak = g_outputPeak.load();
  for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  g_outputPeak = peak;
}

// What the device outputs over a short while, after the buffers already queued drain.
int OutputPeak() {
  std::this_thread::sleep_for(120ms);
  g_outputPeak = 0;
  std::this_thread::sleep_for(200ms);
  return g_outputPeak.load();
}

class AudioTest : public ::testing::Test {
 protected:
  // Set before a device is opened, and replacing any value already there, so that no test needs a
  // sound card.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// Silent is not the same as having no mixer: mixing still runs, which is what lets the tests below
// measure the output.
TEST_F(AudioTest, DummyDriverOpensSilentMode) {
  AudioDevice device;
  EXPECT_EQ(device.mode(), AudioDevice::Mode::Silent);
  EXPECT_TRUE(device.hasMixer());
}

TEST_F(AudioTest, UnusableDriverFallsBackToSilentWithAWarning) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::string> warnings;
  SetLogSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  {
    // The inner scope closes the device while the log sink is still in place, as the sink refers
    // to the local vector.
    AudioDevice device;
    EXPECT_EQ(device.mode(), AudioDevice::Mode::Silent);
  }
  SetLogSink({});
  // The environment belongs to the process and the suite set-up does not run again before the next
  // test, so the usable driver is put back here.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no sound device"), std::string::npos) << warnings[0];
}

TEST_F(AudioTest, MuteAndPauseAllSilenceTheOutput) {
  AudioDevice device;
  ASSERT_TRUE(device.hasMixer());
  Mix_SetPostMix(&MeasureOutput, nullptr);
  AudioSource hum(device);
  hum.setClip(Clip(GeneratedSound::EngineHum));
  hum.PlayLooped();
  EXPECT_GT(OutputPeak(), 5000);

  device.setMuted(true);
  EXPECT_EQ(OutputPeak(), 0);
  // Muting belongs to the device: the source goes on playing and keeps its own volume, so unmuting
  // needs no restoring.
  EXPECT_TRUE(hum.isPlaying());
  EXPECT_FLOAT_EQ(hum.volume(), 1.0f);
  device.setMuted(false);
  EXPECT_GT(OutputPeak(), 5000);

  hum.setVolume(0.25f);
  const int quarter = OutputPeak();
  EXPECT_GT(quarter, 1000);
  // A quarter of full scale is about 8191 and the limit here is 10922, so the bound holds however
  // loud the clip is. The lower bound tells a quiet sound from silence.
  EXPECT_LT(quarter, 32767 / 3);
  hum.setVolume(1.0f);

  device.PauseAll();
  EXPECT_EQ(OutputPeak(), 0);
  EXPECT_TRUE(hum.isPlaying());
  device.ResumeAll();
  EXPECT_GT(OutputPeak(), 5000);

  hum.Stop();
  EXPECT_EQ(OutputPeak(), 0);
  // The hook is global to SDL_mixer, so it is removed rather than left for the next device.
  Mix_SetPostMix(nullptr, nullptr);
}

// The player's engine volume turns the engine down and leaves the effects alone; a
// source started after the change plays at it too.
TEST_F(AudioTest, GroupVolumesScaleOnlyTheirOwnSources) {
  AudioDevice device;
  ASSERT_TRUE(device.hasMixer());
  Mix_SetPostMix(&MeasureOutput, nullptr);
  AudioSource hum(device);
  hum.setClip(Clip(GeneratedSound::EngineHum));
  hum.setGroup(AudioDevice::Group::Engine);
  hum.PlayLooped();
  EXPECT_GT(OutputPeak(), 5000);
  device.setGroupVolume(AudioDevice::Group::Effects, 0);
  EXPECT_GT(OutputPeak(), 5000);  // not an effect
  device.setGroupVolume(AudioDevice::Group::Engine, 0);
  EXPECT_EQ(OutputPeak(), 0);
  EXPECT_FLOAT_EQ(hum.volume(), 1.0f);  // its own volume is kept
  hum.Stop();
  device.setGroupVolume(AudioDevice::Group::Engine, 0.5f);
  hum.PlayLooped();
  EXPECT_FLOAT_EQ(hum.EffectiveVolume(), 0.5f);
  EXPECT_GT(OutputPeak(), 1000);
  device.setGroupVolume(AudioDevice::Group::Engine, 7.0f);  // clamped
  EXPECT_FLOAT_EQ(hum.EffectiveVolume(), 1.0f);
  hum.Stop();
  Mix_SetPostMix(nullptr, nullptr);
}

// Sign changes a sample in the left channel of the device output, read on the audio thread.
std::atomic<long> g_crossings{0};
std::atomic<long> g_frames{0};

// Left and right samples alternate, so steps of two stay in the left channel. A frame is two
// samples of two bytes: 4096 bytes are 2048 samples and 1024 frames.
void CountCrossings(void*, Uint8* stream, int len) {
  const auto* s = reinterpret_cast<const Sint16*>(stream);
  for (int i = 2; i < len / 2; i += 2) {
    if ((s[i - 2] < 0) != (s[i] < 0)) ++g_crossings;
  }
  g_frames += len / 4;
}

// Dividing by the frames actually mixed makes the result independent of how long the sleeps really
// took.
double CrossingsPerFrame() {
  std::this_thread::sleep_for(120ms);
  g_crossings = 0;
  g_frames = 0;
  std::this_thread::sleep_for(300ms);
  return g_frames > 0 ? static_cast<double>(g_crossings) / g_frames : 0.0;
}

TEST_F(AudioTest, PitchChangesALoopWhileItPlays) {
  AudioDevice device;
  ASSERT_TRUE(device.hasMixer());
  // A pure 441 Hz tone, exactly 441 cycles in its one-second loop.
  std::vector<std::int16_t> tone(44100);
  for (size_t i = 0; i < tone.size(); ++i) {
    tone[i] = static_cast<std::int16_t>(10000 * std::sin(2 * std::numbers::pi * 441 * i / 44100.0));
  }
  AudioSource source(device);
  source.setClip(std::make_shared<const SoundClip>("tone", tone, 44100));
  Mix_SetPostMix(&CountCrossings, nullptr);
  source.PlayLooped();
  const double natural = CrossingsPerFrame();
  // A sine changes sign twice a cycle: 882 changes in 44100 frames, or 0.02 a frame. Double pitch
  // should give about 0.04 and half pitch about 0.01, which the ratios below check.
  EXPECT_NEAR(natural, 2 * 441 / 44100.0, 0.002);
  source.setPitch(2.0f);
  EXPECT_NEAR(CrossingsPerFrame() / natural, 2.0, 0.1);
  // Out of range on purpose: the pitch is held at 4.
  source.setPitch(100.0f);
  EXPECT_FLOAT_EQ(source.pitch(), 4.0f);
  source.setPitch(0.5f);
  EXPECT_NEAR(CrossingsPerFrame() / natural, 0.5, 0.05);
  Mix_SetPostMix(nullptr, nullptr);
}

// The play states behave the same with the dummy mixer and with no mixer at all.
enum class Backend { Mixer, NoMixer };

class AudioSourceStates : public AudioTest, public ::testing::WithParamInterface<Backend> {
 protected:
  AudioSourceStates() {
    // A second device made while the first holds the mixer has none.
    if (GetParam() == Backend::NoMixer) second_ = std::make_unique<AudioDevice>();
  }
  AudioDevice& device() { return second_ ? *second_ : first_; }
  // Declared before second_, so it has already taken the mixer when the constructor body makes the
  // other device.
  AudioDevice first_;
  std::unique_ptr<AudioDevice> second_;
};

// Guards the premise of the tests below: if the second device also got a mixer, both runs would
// test the same thing.
TEST_P(AudioSourceStates, BackendIsTheOneAskedFor) {
  EXPECT_EQ(device().hasMixer(), GetParam() == Backend::Mixer);
}

TEST_P(AudioSourceStates, OneShotEndsByItselfLoopDoesNot) {
  AudioSource click(device());
  click.setClip(Clip(GeneratedSound::Click));
  click.Play();
  EXPECT_TRUE(click.isPlaying());
  EXPECT_FALSE(click.isLooping());
  EXPECT_TRUE(WaitFor([&] { return !click.isPlaying(); }));

  click.PlayLooped();
  std::this_thread::sleep_for(150ms);  // several times the clip's length
  EXPECT_TRUE(click.isPlaying());
  EXPECT_TRUE(click.isLooping());
  click.Stop();
  EXPECT_FALSE(click.isPlaying());
}

TEST_P(AudioSourceStates, PauseKeepsThePlaceStopStartsOver) {
  AudioSource coin(device());
  coin.setClip(Clip(GeneratedSound::Coin));  // 0.4 s
  coin.Play();
  coin.Pause();
  EXPECT_FALSE(coin.isPlaying());
  EXPECT_TRUE(coin.isPaused());
  std::this_thread::sleep_for(500ms);  // longer than the clip: a paused clip does not run out
  coin.Resume();
  EXPECT_TRUE(coin.isPlaying());
  EXPECT_TRUE(WaitFor([&] { return !coin.isPlaying(); }));

  coin.Play();
  coin.Stop();
  EXPECT_FALSE(coin.isPlaying());
  EXPECT_FALSE(coin.isPaused());
  coin.Resume();  // nothing to resume after a stop
  EXPECT_FALSE(coin.isPlaying());
}

TEST_P(AudioSourceStates, PauseAllHoldsSourcesAndKeepsTheGamesOwnPauses) {
  AudioSource coin(device());
  AudioSource paused(device());
  AudioSource late(device());
  for (AudioSource* s : {&coin, &paused, &late}) s->setClip(Clip(GeneratedSound::Coin));
  coin.Play();
  paused.Play();
  paused.Pause();

  device().PauseAll();
  late.Play();  // started while the window is away: waits for focus
  // Longer than the 0.4 s coin, so the two sources can still be playing afterwards only if their
  // positions were held.
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(coin.isPlaying());
  EXPECT_TRUE(late.isPlaying());
  device().ResumeAll();

  EXPECT_TRUE(coin.isPlaying());
  EXPECT_TRUE(late.isPlaying());
  // ResumeAll undoes only the device's own pause. A source the game paused stays paused until it
  // is resumed itself.
  EXPECT_TRUE(paused.isPaused());
  EXPECT_FALSE(paused.isPlaying());
  EXPECT_TRUE(WaitFor([&] { return !coin.isPlaying() && !late.isPlaying(); }));
  EXPECT_TRUE(paused.isPaused());
}

TEST_P(AudioSourceStates, MisuseIsHarmless) {
  AudioSource source(device());
  std::vector<std::string> warnings;
  SetLogSink([&](LogLevel, std::string_view text) { warnings.emplace_back(text); });
  source.Play();
  SetLogSink({});
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(warnings, std::vector<std::string>{"AudioSource: play without a clip"});

  source.Pause();
  source.Resume();
  source.Stop();
  // Volumes are held between 0 and 1: 7 becomes 1 and -1 becomes 0.
  source.setVolume(7.0f);
  EXPECT_FLOAT_EQ(source.volume(), 1.0f);
  source.setVolume(-1.0f);
  EXPECT_FLOAT_EQ(source.volume(), 0.0f);

  source.setClip(Clip(GeneratedSound::Siren));
  source.PlayLooped();
  source.setClip(Clip(GeneratedSound::Click));  // a new clip stops the old one
  EXPECT_FALSE(source.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceStates,
                         ::testing::Values(Backend::Mixer, Backend::NoMixer),
                         [](const auto& info) {
                           return info.param == Backend::Mixer ? "Mixer" : "NoMixer";
                         });

TEST_F(AudioTest, SourceOutlivingItsDeviceKeepsItsState) {
  auto device = std::make_unique<AudioDevice>();
  AudioSource siren(*device);
  siren.setClip(Clip(GeneratedSound::Siren));
  siren.PlayLooped();
  // The source must keep its play state without the device and not reach back into it, on Stop or
  // when it is destroyed.
  device.reset();
  EXPECT_TRUE(siren.isPlaying());
  siren.Stop();
  EXPECT_FALSE(siren.isPlaying());
}

TEST_F(AudioTest, ChannelsAreReusedAfterSourcesGo) {
  AudioDevice device;
  for (int round = 0; round < 3; ++round) {
    std::vector<std::unique_ptr<AudioSource>> sources;
    // Twelve is more than the eight channels SDL_mixer starts with, so the device has to add some.
    for (int i = 0; i < 12; ++i) {
      sources.push_back(std::make_unique<AudioSource>(device));
      sources.back()->setClip(Clip(GeneratedSound::Click));
      sources.back()->PlayLooped();
    }
    for (auto& s : sources) EXPECT_TRUE(s->isPlaying());
  }
  // Passing -1 asks for the count without changing it. Three rounds used 36 sources in all, so a
  // count of 12 shows that destroyed sources gave their channels back, though they were still
  // looping.
  EXPECT_EQ(Mix_AllocateChannels(-1), 12);
}

SDL_Event DeviceEvent(Uint32 type, bool capture = false) {
  SDL_Event e{};
  e.type = type;
  e.adevice.which = 0;
  e.adevice.iscapture = capture ? 1 : 0;
  return e;
}

// The output going away mid-game: the mixer comes back on the default device with the
// player's volumes and mute, loops sound again and the game's own pauses hold.
TEST_F(AudioTest, ALostDeviceIsReplacedAndLoopsCarryOn) {
  AudioDevice device;
  ASSERT_TRUE(device.hasMixer());
  AudioSource hum(device), siren(device), click(device);
  hum.setClip(Clip(GeneratedSound::EngineHum));
  hum.setGroup(AudioDevice::Group::Engine);
  hum.PlayLooped();
  siren.setClip(Clip(GeneratedSound::Siren));
  siren.PlayLooped();
  siren.Pause();
  click.setClip(Clip(GeneratedSound::Click));
  click.Play();
  device.setGroupVolume(AudioDevice::Group::Engine, 0.5f);
  device.setMuted(true);

  EXPECT_FALSE(device.HandleEvent(DeviceEvent(SDL_AUDIODEVICEREMOVED, true)));  // a microphone
  EXPECT_FALSE(device.HandleEvent(DeviceEvent(SDL_KEYDOWN)));
  EXPECT_TRUE(device.HandleEvent(DeviceEvent(SDL_AUDIODEVICEREMOVED)));
  ASSERT_TRUE(device.hasMixer());
  Mix_SetPostMix(&MeasureOutput, nullptr);  // the old mixer's hook went with it
  EXPECT_TRUE(device.muted());
  EXPECT_FLOAT_EQ(device.groupVolume(AudioDevice::Group::Engine), 0.5f);
  EXPECT_EQ(OutputPeak(), 0);
  EXPECT_TRUE(hum.isPlaying());
  EXPECT_TRUE(siren.isPaused());
  EXPECT_FALSE(click.isPlaying());
  EXPECT_EQ(Mix_Playing(-1), 2);  // the two loops hold channels; the cut one-shot does not

  device.setMuted(false);
  const int half = OutputPeak();
  EXPECT_GT(half, 2000);
  EXPECT_LT(half, 32767 * 2 / 3);  // still at the engine volume
  siren.Resume();
  EXPECT_GT(OutputPeak(), half);
  Mix_SetPostMix(nullptr, nullptr);
}

// No usable device at first (the mixer is elsewhere, or the driver fails): sources keep
// their states and start sounding once an output turns up; a driver that still fails
// ends on the silent fallback rather than a crash.
TEST_F(AudioTest, ADeviceAppearingLaterTakesOverTheSound) {
  auto first = std::make_unique<AudioDevice>();
  AudioDevice late;
  ASSERT_FALSE(late.hasMixer());
  AudioSource hum(late);
  hum.setClip(Clip(GeneratedSound::EngineHum));
  hum.PlayLooped();
  late.HandleEvent(DeviceEvent(SDL_AUDIODEVICEADDED));
  EXPECT_FALSE(late.hasMixer());  // still taken
  first.reset();

  ASSERT_TRUE(late.HandleEvent(DeviceEvent(SDL_AUDIODEVICEADDED)));
  ASSERT_TRUE(late.hasMixer());
  Mix_SetPostMix(&MeasureOutput, nullptr);
  EXPECT_TRUE(hum.isPlaying());
  EXPECT_GT(OutputPeak(), 5000);

  // Device news queued by the drivers it tried are not handled again: no reopen loop.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
  SDL_Event stale = DeviceEvent(SDL_AUDIODEVICEADDED);
  ASSERT_EQ(SDL_PushEvent(&stale), 1);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SetLogSink([](LogLevel, std::string_view) {});
  EXPECT_TRUE(late.HandleEvent(DeviceEvent(SDL_AUDIODEVICEREMOVED)));
  SetLogSink({});
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(late.mode(), AudioDevice::Mode::Silent);
  EXPECT_TRUE(hum.isPlaying());
  SDL_PumpEvents();
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED), 0);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  Mix_SetPostMix(nullptr, nullptr);
}

}  // namespace
}  // namespace kl
