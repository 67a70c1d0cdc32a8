/*
 * Joins one core and the two network sides into the simulation that the app drives frame by frame.
 * The wrappers around core state hold its lock for a single call and hand back copies, so what a
 * caller reads cannot change under it. Mode and interval changes apply at once, while a request to
 * end an overlay waits for the next Advance.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdCore.h"
#include "platform/ads/SimulatedAdMob.h"
#include "platform/ads/SimulatedSecondNetwork.h"

namespace kl::ads {

// Has to come before construction: the core keeps its own const copy of the settings, so a later
// Apply changes nothing in a running network.
void SimulatedAdNetwork::Settings::Apply(const AdModeChoice& choice) {
  mode = choice.mode;
  failFirstLoads = choice.failFirst;
  lateBannerSeconds = choice.lateBanners ? kLateBannerSeconds : 0;
}

SimulatedAdNetwork::SimulatedAdNetwork() : SimulatedAdNetwork(Settings{}) {}

SimulatedAdNetwork::SimulatedAdNetwork(Settings settings)
    : core_(std::make_shared<SimulatedAdCore>(std::move(settings))),
      admob_(std::make_unique<SimulatedAdMob>(core_)),
      secondNetwork_(std::make_unique<SimulatedSecondNetwork>(*core_)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // Jobs refer to the two sides, so they are dropped before the sides go.
  core_->Stop();
  // A match on either side clears both pointers.
  if (AdServices::AdMob() == admob_.get() || AdServices::SecondNetwork() == secondNetwork_.get()) {
    AdServices::Clear();
  }
}

AdMobSdk& SimulatedAdNetwork::AdMob() { return *admob_; }
SecondNetworkSdk& SimulatedAdNetwork::SecondNetwork() { return *secondNetwork_; }

void SimulatedAdNetwork::SetMode(AdMode mode) {
  auto lock = core_->Lock();
  // A load asked for since the last Advance still gets the new mode, as its outcome is decided in
  // its job; a load already started keeps its outcome.
  core_->set_mode(mode);
}

void SimulatedAdNetwork::SetInterstitialInterval(double seconds) {
  auto lock = core_->Lock();
  core_->SetInterstitialInterval(seconds);
}

AdMode SimulatedAdNetwork::Mode() const {
  auto lock = core_->Lock();
  return core_->mode();
}

// Takes no lock here, because the core locks the same non-recursive mutex itself.
void SimulatedAdNetwork::Advance(double unscaledSeconds) { core_->Advance(unscaledSeconds); }

double SimulatedAdNetwork::Now() const {
  auto lock = core_->Lock();
  return core_->Now();
}

std::optional<SimulatedAdNetwork::Overlay> SimulatedAdNetwork::CurrentOverlay() const {
  auto lock = core_->Lock();
  return core_->CurrentOverlay();
}

void SimulatedAdNetwork::CloseOverlay() {
  auto lock = core_->Lock();
  // Watched is what makes a rewarded AdMob advert pay out; SkipOverlay closes it without the
  // reward.
  core_->RequestOverlayEnd(OverlayEnd::Watched);
}

void SimulatedAdNetwork::SkipOverlay() {
  auto lock = core_->Lock();
  core_->RequestOverlayEnd(OverlayEnd::Skipped);
}

std::vector<SimulatedAdNetwork::Banner> SimulatedAdNetwork::VisibleBanners() const {
  auto lock = core_->Lock();
  return core_->Banners();
}

}  // namespace kl::ads
