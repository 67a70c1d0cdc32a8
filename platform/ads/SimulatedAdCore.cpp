/*
 * Runs the simulation's time: work is queued as jobs against a clock that moves only in Advance,
 * and due jobs run there with the mutex held. The overlay slot, frequency cap and banner list are
 * guarded by the same mutex, so a job sees them in a consistent state. Results leave through
 * Deliver, which posts to the main-thread queue instead of calling the game under the lock. After
 * Stop, nothing more is scheduled or run.
 */
#include "platform/ads/SimulatedAdCore.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"

namespace kl::ads {

SimulatedAdCore::SimulatedAdCore(Settings settings)
    : settings_(std::move(settings)), mode_(settings_.mode) {
  SetInterstitialInterval(settings_.interstitialIntervalSeconds);
}

SimulatedAdCore::~SimulatedAdCore() { Stop(); }

void SimulatedAdCore::Stop() {
  std::lock_guard lock(mutex_);
  stop_ = true;
  jobs_.clear();
}

void SimulatedAdCore::Advance(double seconds) {
  if (!(seconds >= 0) || std::isinf(seconds)) {
    LogWarning("ads: ignoring a clock step that is negative or not finite");
    seconds = 0;
  }
  std::lock_guard lock(mutex_);
  if (stop_) return;
  clock_ += seconds;
  // Jobs may schedule more jobs; those that fall due by the clock run in this pass.
  while (!stop_ && !jobs_.empty() && jobs_.begin()->first.first <= clock_) {
    // Taken out of the map first, so the job may schedule others while it runs. Now() gives its
    // due time meanwhile: a job due at 1.0 that asks for a delay of 0.5 gets 1.5, even when this
    // frame moved the clock to 3.0, and so the new job runs in this pass too.
    auto node = jobs_.extract(jobs_.begin());
    current_ = node.key().first;
    running_ = true;
    node.mapped()();
    running_ = false;
  }
}

void SimulatedAdCore::Schedule(double delay, Job job) {
  if (stop_) return;
  jobs_.emplace(std::pair(Now() + delay, ++lastSeq_), std::move(job));
}

void SimulatedAdCore::Deliver(std::function<void()> callback) const {
  MainThreadQueue::Main().Post(
      [alive = std::weak_ptr<const bool>(alive_), callback = std::move(callback)] {
        if (alive.expired()) return;
        callback();
      });
}

double SimulatedAdCore::LoadSeconds() const {
  return mode_ == AdMode::Slow ? settings_.slowLoadSeconds : settings_.loadSeconds;
}

std::optional<std::string> SimulatedAdCore::LoadFailure() {
  switch (mode_) {
    case AdMode::Empty:
      return "No fill";
    case AdMode::Fail:
      return "Network error";
    case AdMode::FailFirst:
      // The count survives mode changes, and N comes from the settings given at construction. With
      // N = 2, loads one and two fail and the third fills.
      if (failedLoads_ >= settings_.failFirstLoads) return std::nullopt;
      ++failedLoads_;
      return "Network error";
    case AdMode::Fill:
    case AdMode::Slow:
      return std::nullopt;
  }
  return std::nullopt;
}

void SimulatedAdCore::SetInterstitialInterval(double seconds) {
  if (!(seconds >= 0) || std::isinf(seconds)) {
    LogWarning("ads: ignoring an interstitial interval that is negative or not finite; no cap");
    seconds = 0;
  }
  interstitialInterval_ = seconds;
}

bool SimulatedAdCore::InterstitialCapped() const {
  // Measured from the close, so however long the last one stayed up, the player gets
  // the whole interval of game before the next.
  if (interstitialInterval_ <= 0 || !lastInterstitialEnd_) return false;
  // With a 30 s interval and a close at 100, a request at 129 is refused and one at 130 passes.
  if (Now() - *lastInterstitialEnd_ >= interstitialInterval_) return false;
  Log("Interstitial capped: too soon after the last one");
  return true;
}

void SimulatedAdCore::OpenOverlay(Overlay overlay, std::function<void(OverlayEnd)> onEnd) {
  const bool rewarded = overlay.rewarded;
  overlay_ = std::move(overlay);
  overlayEnd_ = std::move(onEnd);
  const std::uint64_t serial = ++overlaySerial_;
  if (!settings_.autoCloseOverlay) return;
  const OverlayEnd end = rewarded ? settings_.rewardedAutoEnd : OverlayEnd::Watched;
  Schedule(settings_.overlaySeconds, [this, serial, end] { EndOverlay(serial, end); });
}

void SimulatedAdCore::RequestOverlayEnd(OverlayEnd end) {
  // Bound to the overlay on screen now, so a late click cannot end the next one.
  if (!overlay_) return;
  const std::uint64_t serial = overlaySerial_;
  Schedule(0, [this, serial, end] { EndOverlay(serial, end); });
}

void SimulatedAdCore::EndOverlay(std::uint64_t serial, OverlayEnd end) {
  // The auto-close and a click may both be pending; the first to run ends the overlay, and the
  // other finds no overlay or a newer serial.
  if (!overlay_ || serial != overlaySerial_) return;
  if (!overlay_->rewarded) lastInterstitialEnd_ = Now();
  overlay_.reset();
  // Moved out before the call, so a handler that opens another overlay does not overwrite itself
  // while running.
  auto onEnd = std::move(overlayEnd_);
  overlayEnd_ = nullptr;
  if (onEnd) onEnd(end);
}

void SimulatedAdCore::SetBanner(std::uint64_t id, std::optional<Banner> banner) {
  if (banner) {
    banners_[id] = std::move(*banner);
  } else {
    banners_.erase(id);
  }
}

std::vector<SimulatedAdCore::Banner> SimulatedAdCore::Banners() const {
  std::vector<Banner> out;
  out.reserve(banners_.size());
  for (const auto& [id, banner] : banners_) out.push_back(banner);
  return out;
}

}  // namespace kl::ads
