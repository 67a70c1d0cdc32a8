// The device scene sounds play on when the app installed none (headless runs, tests):
// it must never open the system's sound output. Its own binary, because that device
// lives for the rest of the process.
#include "platform/audio/SoundSource.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/GeneratedSound.h"
#include "platform/engine/Log.h"

namespace kl {
namespace {

TEST(SoundSourceDevice, WithoutAnInstalledDeviceNothingOpensTheSoundOutput) {
  // A driver that cannot open: a device that tried the system's output would warn here.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::string> lines;
  SetLogSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
  SoundSource::InstallDevice(nullptr);
  AudioDevice& device = SoundSource::Device();
  SetLogSink({});
  EXPECT_EQ(device.mode(), AudioDevice::Mode::NoMixer);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem was started";
  EXPECT_TRUE(lines.empty()) << lines.front();
  EXPECT_EQ(&SoundSource::Device(), &device);

  // Sounds still keep their play state, as the game's timing needs.
  AudioSource source(device);
  source.setClip(std::make_shared<const SoundClip>(GenerateSound(GeneratedSound::Siren)));
  source.PlayLooped();
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST(SoundSourceDevice, AskedForSilenceADeviceStaysSilentEvenWhereAMixerWouldOpen) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioDevice device(AudioDevice::Output::Silent);
  EXPECT_FALSE(device.hasMixer());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace kl
