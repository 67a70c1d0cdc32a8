#pragma once
// The clock, job list, overlay slot and banner list that both simulated networks
// share. Internal to the simulation.
//
// Jobs run inside Advance, on the caller's thread: the frame already steps the clock,
// so a frame with nothing due costs one comparison, not a hand-over to another thread.
// Callbacks still reach the game only through the main-thread queue, as from a real
// SDK's thread.
//
// Locking: one mutex guards everything, so the game's calls stay safe from any
// thread. Advance runs jobs with it held; methods marked "locked" expect the caller to
// hold it (callers take it through Lock(), jobs already have it).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/SimulatedAdNetwork.h"

namespace kl::ads {

class SimulatedAdCore {
 public:
  using Job = std::function<void()>;
  using Settings = SimulatedAdNetwork::Settings;
  using Overlay = SimulatedAdNetwork::Overlay;
  using Banner = SimulatedAdNetwork::Banner;
  using OverlayEnd = SimulatedAdNetwork::OverlayEnd;

  explicit SimulatedAdCore(Settings settings);
  ~SimulatedAdCore();
  SimulatedAdCore(const SimulatedAdCore&) = delete;
  SimulatedAdCore& operator=(const SimulatedAdCore&) = delete;

  std::unique_lock<std::mutex> Lock() const { return std::unique_lock(mutex_); }

  // Lock not held: moves the clock and runs every job due by it, in (due time,
  // request order); jobs scheduled meanwhile that fall due run in the same call.
  void Advance(double seconds);
  // Drops pending jobs; none runs afterwards.
  void Stop();

  // Locked. The time of the running job, or the clock between frames.
  double Now() const { return running_ ? current_ : clock_; }
  // Locked. Runs job in the Advance that moves the clock to Now() + delay.
  void Schedule(double delay, Job job);
  // Locked. Posts a callback to the main-thread queue; it does nothing if this
  // network has gone by the time the queue is drained.
  void Deliver(std::function<void()> callback) const;

  // Fixed at construction, so readable without the lock.
  const Settings& settings() const { return settings_; }
  // Locked.
  AdMode mode() const { return mode_; }
  void set_mode(AdMode mode) { mode_ = mode; }
  // Locked. How long a load requested now takes, and its error text if it will fail;
  // LoadFailure decides one load (fail-first mode counts them).
  double LoadSeconds() const;
  std::optional<std::string> LoadFailure();

  // Locked. The console's frequency cap, shared by both networks: no interstitial
  // opens sooner than this many seconds after the last one closed, on either network
  // (0: no cap). Rewarded adverts are never capped and do not count.
  void SetInterstitialInterval(double seconds);
  // Locked. True when an interstitial asked to show now falls under the cap; each such
  // request is logged.
  bool InterstitialCapped() const;

  // Locked. One full-screen advert at a time; onEnd runs as a job when it ends.
  bool OverlayUp() const { return overlay_.has_value(); }
  std::optional<Overlay> CurrentOverlay() const { return overlay_; }
  void OpenOverlay(Overlay overlay, std::function<void(OverlayEnd)> onEnd);
  // Locked. Ends the overlay shown now, at the next Advance.
  void RequestOverlayEnd(OverlayEnd end);

  // Locked. Banner slots, keyed by an id from NewBannerId().
  std::uint64_t NewBannerId() { return ++lastBannerId_; }
  void SetBanner(std::uint64_t id, std::optional<Banner> banner);
  std::vector<Banner> Banners() const;

 private:
  void EndOverlay(std::uint64_t serial, OverlayEnd end);

  mutable std::mutex mutex_;
  const Settings settings_;
  AdMode mode_;
  int failedLoads_ = 0;  // fail-first mode
  double clock_ = 0;
  double current_ = 0;
  bool running_ = false;
  bool stop_ = false;
  std::uint64_t lastSeq_ = 0;
  std::map<std::pair<double, std::uint64_t>, Job> jobs_;

  double interstitialInterval_ = 0;
  std::optional<double> lastInterstitialEnd_;

  std::optional<Overlay> overlay_;
  std::function<void(OverlayEnd)> overlayEnd_;
  std::uint64_t overlaySerial_ = 0;

  std::uint64_t lastBannerId_ = 0;
  std::map<std::uint64_t, Banner> banners_;

  // Posted callbacks hold a weak reference; it expires with the network.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace kl::ads
