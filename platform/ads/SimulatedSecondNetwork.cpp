/*
 * Plays the second network's part on the simulated clock: placements load, show full screen or as
 * a banner, and load again. Public calls take the core's lock, trace the request and schedule the
 * real work with no delay, so state changes only when the core runs that work. Each placement
 * moves through loading, ready, showing or failed, and closing its advert starts the next load.
 * Delayed load results and late banners carry a generation number, and are dropped if a newer
 * request has raised it meanwhile.
 */
#include "platform/ads/SimulatedSecondNetwork.h"

#include <algorithm>
#include <utility>

#include "platform/ads/SimulatedAdCore.h"
#include "platform/engine/Log.h"

namespace kl::ads {
namespace {

void Trace(const std::string& text) { TraceLine("ad", "second-network " + text); }

}  // namespace

SimulatedSecondNetwork::SimulatedSecondNetwork(SimulatedAdCore& core) : core_(core) {
  auto lock = core_.Lock();
  bannerId_ = core_.NewBannerId();
}

void SimulatedSecondNetwork::Initialize(const std::string& gameId, bool testMode) {
  auto lock = core_.Lock();
  Trace("init " + gameId + (testMode ? " test" : " live"));
  core_.Schedule(0, [this] {
    // Like the real network, a second initialisation is ignored.
    if (initCalled_) return;
    // Set before the delay, not in FinishInit: with initSeconds at 0.5, a second call 0.2 seconds
    // later would still find initialised_ false and would load every placement twice.
    initCalled_ = true;
    core_.Schedule(core_.settings().initSeconds, [this] { FinishInit(); });
  });
}

bool SimulatedSecondNetwork::IsInitialized() const {
  auto lock = core_.Lock();
  return initialised_;
}

void SimulatedSecondNetwork::FinishInit() {
  initialised_ = true;
  Trace("init done");
  for (const auto& placementId : core_.settings().placements) Load(placementId);
}

// Creates the placement's entry on first use, so before initialisation finishes a lookup finds
// nothing. The delay and the failure text are both fixed here, when the load starts, so a later
// mode change leaves this load alone.
void SimulatedSecondNetwork::Load(const std::string& placementId) {
  Placement& placement = placements_[placementId];
  placement.status = Status::Loading;
  const std::uint64_t generation = ++placement.generation;
  Trace("load " + placementId);
  core_.Schedule(core_.LoadSeconds(),
                 [this, placementId, generation, failure = core_.LoadFailure()] {
                   Placement& loaded = placements_[placementId];
                   // A newer load has taken over. For example, an advert closes and starts load 2,
                   // then destroying the banner of the same placement starts load 3; the result of
                   // load 2 is ignored.
                   if (loaded.generation != generation) return;
                   if (failure) {
                     loaded.status = Status::Failed;
                     Trace("failed " + placementId + " " + *failure);
                   } else {
                     loaded.status = Status::Ready;
                     Trace("ready " + placementId);
                   }
                 });
}

void SimulatedSecondNetwork::Show() { Show(core_.settings().defaultPlacement, {}); }

void SimulatedSecondNetwork::Show(const std::string& placementId, ShowOptions options) {
  auto lock = core_.Lock();
  Trace("show " + placementId);
  core_.Schedule(
      0, [this, placementId, options = std::move(options)] { ShowNow(placementId, options); });
}

void SimulatedSecondNetwork::ShowNow(const std::string& placementId, const ShowOptions& options) {
  auto refuse = [&](const std::string& text) {
    Trace("show " + placementId + " failed " + text);
    Report(options, ShowResult::Failed);
  };
  if (!initialised_) return refuse("not initialised");
  auto it = placements_.find(placementId);
  if (it == placements_.end()) return refuse("unknown placement");
  if (it->second.status != Status::Ready) {
    // This show is still refused, but the retry moves the status to Loading, so asking again
    // meanwhile starts no further load.
    if (it->second.status == Status::Failed) Load(placementId);
    return refuse("not ready");
  }
  if (core_.OverlayUp()) return refuse("another ad is showing");

  const auto& rewardedIds = core_.settings().rewardedPlacements;
  const bool rewarded =
      std::find(rewardedIds.begin(), rewardedIds.end(), placementId) != rewardedIds.end();
  // Rewarded placements are exempt from the cap. The check comes before the status changes, so a
  // capped advert stays Ready.
  if (!rewarded && core_.InterstitialCapped()) return refuse("frequency cap");
  it->second.status = Status::Showing;
  SimulatedAdNetwork::Overlay overlay{"second-network", rewarded ? "rewarded" : "video",
                                      placementId, rewarded};
  core_.OpenOverlay(std::move(overlay), [this, placementId,
                                         options](SimulatedAdNetwork::OverlayEnd end) {
    const ShowResult result =
        end == SimulatedAdNetwork::OverlayEnd::Watched ? ShowResult::Finished : ShowResult::Skipped;
    Trace("close " + placementId + " " + std::string(ShowResultName(result)));
    Report(options, result);
    Load(placementId);
  });
  Trace("open " + placementId);
}

// Hands the callback to the core instead of calling it here, where the core's lock is held.
// Callback and result are copied, as the options may be gone by the time it runs.
void SimulatedSecondNetwork::Report(const ShowOptions& options, ShowResult result) {
  if (!options.resultCallback) return;
  core_.Deliver([callback = options.resultCallback, result] { callback(result); });
}

bool SimulatedSecondNetwork::IsReady(const std::string& placementId) const {
  auto lock = core_.Lock();
  auto it = placements_.find(placementId);
  return it != placements_.end() && it->second.status == Status::Ready;
}

void SimulatedSecondNetwork::SetBannerPosition(AdPosition position) {
  auto lock = core_.Lock();
  Trace("banner position " + std::string(AdPositionName(position)));
  core_.Schedule(0, [this, position] { bannerPosition_ = position; });
}

void SimulatedSecondNetwork::ShowBanner(const std::string& placementId) {
  auto lock = core_.Lock();
  Trace("banner show " + placementId);
  core_.Schedule(0, [this, placementId] { ShowBannerNow(placementId); });
}

// Unlike a full-screen show, this leaves the placement Ready, and a refusal neither starts a load
// nor disturbs a banner already up or pending.
void SimulatedSecondNetwork::ShowBannerNow(const std::string& placementId) {
  auto it = placements_.find(placementId);
  if (!initialised_ || it == placements_.end() || it->second.status != Status::Ready) {
    Trace("banner failed " + placementId + " not ready");
    return;
  }
  bannerPlacement_ = placementId;
  const std::uint64_t generation = ++bannerGeneration_;
  const double late = core_.settings().lateBannerSeconds;
  if (late > 0) {
    // A hide, or another show, before it appears wins.
    core_.Schedule(late, [this, placementId, generation] {
      if (generation == bannerGeneration_) PlaceBanner(placementId);
    });
    return;
  }
  PlaceBanner(placementId);
}

// Reads the position at the moment of placing: with a delay of 6 seconds, a banner shown at 10
// uses a position set at 12 when it appears at 16.
void SimulatedSecondNetwork::PlaceBanner(const std::string& placementId) {
  core_.SetBanner(bannerId_, SimulatedAdNetwork::Banner{"second-network", placementId,
                                                        bannerPosition_, AdSize::Banner()});
  Trace("banner visible " + placementId + " " + std::string(AdPositionName(bannerPosition_)));
}

void SimulatedSecondNetwork::HideBanner(bool destroy) {
  auto lock = core_.Lock();
  Trace(destroy ? "banner hide destroy" : "banner hide");
  core_.Schedule(0, [this, destroy] { HideBannerNow(destroy); });
}

void SimulatedSecondNetwork::HideBannerNow(bool destroy) {
  // Raised even when no banner is visible, which cancels one still waiting to appear.
  ++bannerGeneration_;
  core_.SetBanner(bannerId_, std::nullopt);
  // A destroyed banner has to be fetched again before it can show.
  if (!destroy || bannerPlacement_.empty()) return;
  // Load takes the name by reference, so it must run before the clear. Clearing then keeps a
  // repeated destroy from loading again.
  Load(bannerPlacement_);
  bannerPlacement_.clear();
}

}  // namespace kl::ads
