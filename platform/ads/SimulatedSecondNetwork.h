#pragma once
// The second network's side of the simulation. Internal: the game reaches it as a
// SecondNetworkSdk through SimulatedAdNetwork::SecondNetwork().
//
// After initialisation every configured placement loads; a shown placement loads
// again once its advert closes, and one whose load failed tries again when it is next
// asked to show. State is guarded by the core's lock.
#include <cstdint>
#include <map>
#include <string>

#include "platform/ads/SecondNetworkSdk.h"

namespace kl::ads {

class SimulatedAdCore;

class SimulatedSecondNetwork final : public SecondNetworkSdk {
 public:
  // The network owns both this and the core, so the core outlives this object.
  explicit SimulatedSecondNetwork(SimulatedAdCore& core);

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override;

  void Show() override;
  void Show(const std::string& placementId, ShowOptions options) override;
  bool IsReady(const std::string& placementId) const override;

  void SetBannerPosition(AdPosition position) override;
  void ShowBanner(const std::string& placementId) override;
  void HideBanner(bool destroy) override;

 private:
  enum class Status { Loading, Ready, Showing, Failed };
  struct Placement {
    Status status = Status::Loading;
    std::uint64_t generation = 0;
  };

  // Worker side; the core's lock is held.
  void FinishInit();
  void Load(const std::string& placementId);
  void ShowNow(const std::string& placementId, const ShowOptions& options);
  void ShowBannerNow(const std::string& placementId);
  void PlaceBanner(const std::string& placementId);
  void HideBannerNow(bool destroy);
  void Report(const ShowOptions& options, ShowResult result);

  SimulatedAdCore& core_;
  bool initCalled_ = false;
  bool initialised_ = false;
  std::map<std::string, Placement> placements_;
  AdPosition bannerPosition_ = AdPosition::Bottom;
  std::string bannerPlacement_;  // the one last shown, until it is destroyed
  std::uint64_t bannerId_ = 0;
  std::uint64_t bannerGeneration_ = 0;  // a late banner shows only if still wanted
};

}  // namespace kl::ads
