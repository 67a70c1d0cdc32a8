#pragma once
// A real engine with two registered scenes and the simulated ad network installed as
// the game's SDKs, driven the way the app drives them: the network's clock, then the
// engine's frame. Captures "ad" trace lines and the engine log.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/progress/EconomyManager.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace kl::test {

// The real second network, with a count of readiness questions per placement: the
// banner poll asks and the simulation does not trace it.
class CountingSecondNetwork : public ads::SecondNetworkSdk {
 public:
  explicit CountingSecondNetwork(ads::SecondNetworkSdk& real) : real_(real) {}

  void Initialize(const std::string& gameId, bool testMode) override { real_.Initialize(gameId, testMode); }
  bool IsInitialized() const override { return real_.IsInitialized(); }
  void Show() override { real_.Show(); }
  void Show(const std::string& placementId, ads::ShowOptions options) override {
    real_.Show(placementId, std::move(options));
  }
  bool IsReady(const std::string& placementId) const override {
    ++readyQuestions[placementId];
    return real_.IsReady(placementId);
  }
  void SetBannerPosition(ads::AdPosition position) override { real_.SetBannerPosition(position); }
  void ShowBanner(const std::string& placementId) override { real_.ShowBanner(placementId); }
  void HideBanner(bool destroy) override { real_.HideBanner(destroy); }

  mutable std::map<std::string, int> readyQuestions;

 private:
  ads::SecondNetworkSdk& real_;
};

class AdsFixture : public ::testing::Test {
 protected:
  using Settings = ads::SimulatedAdNetwork::Settings;
  static constexpr double kFrame = 1.0 / 60.0;

  AdsFixture() {
    PlayerPrefs::Close();
    MainThreadQueue::Main().Drain();
    SetTraceSink([this](std::string_view kind, std::string_view text) {
      if (kind == "ad") adLines.emplace_back(text);
    });
    SetLogSink([this](LogLevel, std::string_view text) { logLines.emplace_back(text); });
    Register("Selection", [] {});
    Register("Game Play", [] {});
  }
  ~AdsFixture() override {
    ads::AdServices::Clear();
    SetTraceSink({});
    SetLogSink({});
    PlayerPrefs::Close();
  }

  // Installs a network in the given mode (or with full settings) and loads "Selection".
  void StartNetwork(ads::AdMode mode) {
    Settings settings;
    settings.mode = mode;
    StartNetwork(settings);
  }
  void StartNetwork(const Settings& settings) {
    network = std::make_unique<ads::SimulatedAdNetwork>(settings);
    counting = std::make_unique<CountingSecondNetwork>(network->SecondNetwork());
    ads::AdServices::Install(&network->AdMob(), counting.get());
    engine.LoadSceneImmediately("Selection");
  }

  // A screen's economy with its cash counter ("Cash Label"), for a scene builder.
  static void PlaceEconomy() {
    auto* economy = GameObject::Create("Economy")->AddComponent<EconomyManager>();
    economy->EarningText = GameObject::Create("Cash Label")->AddComponent<Text>();
  }

  void Register(std::string name, std::function<void()> build) {
    engine.RegisterScene({std::move(name), std::move(build)});
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      if (network) network->Advance(kFrame);
      engine.Tick(kFrame);
    }
  }
  void Seconds(double seconds) { Frame(static_cast<int>(seconds * 60 + 0.5)); }

  int CountAd(std::string_view line) const {
    return static_cast<int>(std::count(adLines.begin(), adLines.end(), line));
  }
  bool Logged(std::string_view line) const {
    return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
  }
  size_t ObjectsNamed(std::string_view name) const {
    size_t n = 0;
    for (GameObject* root : engine.roots()) n += root->name() == name;
    return n;
  }

  // Declared before the engine so the components go first and their adverts find the
  // network still there.
  std::unique_ptr<ads::SimulatedAdNetwork> network;
  std::unique_ptr<CountingSecondNetwork> counting;
  Engine engine;
  std::vector<std::string> adLines;
  std::vector<std::string> logLines;
};

}  // namespace kl::test
