/*
 * Plays AdMob on the shared clock: loads, shows and hides take the core's lock, schedule a
 * zero-delay job and return, so they take effect in the next Advance, in call order. A load job
 * decides its outcome and schedules the completion; a show job claims the overlay slot and leaves
 * a handler for its end. Jobs share an AdState with the advert but hold the advert itself weakly,
 * because a banner's destructor takes the lock that a running job already holds. Events go back
 * through DeliverTo, which drops them once the advert is destroyed or gone.
 */
#include "platform/ads/SimulatedAdMob.h"

#include <atomic>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/ads/SimulatedAdCore.h"
#include "platform/engine/Log.h"

namespace kl::ads {
namespace {

void Trace(const std::string& text) { TraceLine("ad", text); }

// What the network knows of one advert. Shared between the advert and its pending
// jobs so neither depends on the other's lifetime; fields other than destroyed are
// guarded by the core's lock.
struct AdState {
  enum class Status { Idle, Loading, Loaded, Showing, Spent, Failed };

  std::string label;  // trace prefix, "admob interstitial"
  std::string unit;
  Status status = Status::Idle;
  std::uint64_t generation = 0;  // a newer load makes older completions stale
  // Atomic because Destroy and the destructors set it without the core's lock while a job may be
  // reading it.
  std::atomic<bool> destroyed{false};
};

using Status = AdState::Status;

// Locked, in a job: starts the load the advert asked for. The outcome is
// decided now, from the mode in force when the request arrived.
void RunLoad(SimulatedAdCore& core, const SimulatedAdMob::Shared& admob,
             const std::shared_ptr<AdState>& state, std::function<void()> filled,
             std::function<void(const std::string&)> failed, double extraSeconds = 0) {
  if (state->destroyed) return;
  auto fail = [&](const std::string& text) {
    state->status = Status::Failed;
    Trace(state->label + " failed " + text);
    failed(text);
  };
  // These two refusals come before LoadFailure, so they use up none of fail-first mode's failures,
  // and they are reported without the load delay.
  if (!admob.initialised) return fail("Mobile Ads SDK not initialised");
  if (state->unit.empty()) return fail("Invalid ad unit id");
  state->status = Status::Loading;
  // Loading twice before the first completes gives generations 1 and 2; the first completion then
  // finds 2 and returns, so one outcome is reported. The first load has still counted in
  // fail-first mode, since LoadFailure runs as the lambda is built. extraSeconds postpones a
  // failure as well as a fill.
  const std::uint64_t generation = ++state->generation;
  core.Schedule(core.LoadSeconds() + extraSeconds, [state, generation, failure = core.LoadFailure(),
                                     filled = std::move(filled), failed = std::move(failed)] {
    if (state->destroyed || state->generation != generation) return;
    if (failure) {
      state->status = Status::Failed;
      Trace(state->label + " failed " + *failure);
      failed(*failure);
      return;
    }
    state->status = Status::Loaded;
    Trace(state->label + " loaded");
    filled();
  });
}

// Locked: posts fire(advert) to the main thread, unless the advert is gone by then.
template <typename Ad, typename Fire>
void DeliverTo(SimulatedAdCore& core, const std::weak_ptr<Ad>& weak,
               const std::shared_ptr<AdState>& state, Fire fire) {
  core.Deliver([weak, state, fire = std::move(fire)] {
    // Tested when the queue is drained, so a Destroy after the event was posted still silences it.
    // The shared pointer keeps the advert alive through the call even if a handler drops the last
    // other reference.
    auto ad = weak.lock();
    if (!ad || state->destroyed) return;
    fire(*ad);
  });
}

// Main thread: the network, or a warning when the game uses an advert after it.
std::shared_ptr<SimulatedAdCore> LiveCore(const std::weak_ptr<SimulatedAdCore>& weak) {
  auto core = weak.lock();
  if (!core) LogWarning("ads: advert used after its network was shut down");
  return core;
}

// Interstitial and rewarded adverts differ only in the reward at the end.
template <typename Base>
class SimFullScreenAd final : public Base,
                              public std::enable_shared_from_this<SimFullScreenAd<Base>> {
 public:
  static constexpr bool kRewarded = std::is_base_of_v<RewardedAd, Base>;

  SimFullScreenAd(std::weak_ptr<SimulatedAdCore> core,
                  std::shared_ptr<const SimulatedAdMob::Shared> admob, std::string unit)
      : core_(std::move(core)), admob_(std::move(admob)), state_(std::make_shared<AdState>()) {
    state_->label = kRewarded ? "admob rewarded" : "admob interstitial";
    state_->unit = std::move(unit);
  }
  ~SimFullScreenAd() override { state_->destroyed = true; }

  void LoadAd(const AdRequest&) override {
    auto core = LiveCore(core_);
    if (!core || state_->destroyed) return;
    // Declared after core so that it unlocks first: core may be the last reference, and the mutex
    // lives inside it.
    auto lock = core->Lock();
    Trace(state_->label + " load " + state_->unit);
    // The job holds a plain pointer to the core, which is valid whenever the job runs because the
    // core owns the job list; a shared pointer here would let a pending job keep the core alive.
    core->Schedule(
        0, [this_core = core.get(), admob = admob_, state = state_, weak = this->weak_from_this()] {
          RunLoad(
              *this_core, *admob, state,
              [this_core, weak, state] {
                DeliverTo(*this_core, weak, state, [](Base& ad) { ad.OnAdLoaded.Invoke(); });
              },
              [this_core, weak, state](const std::string& text) {
                DeliverTo(*this_core, weak, state,
                          [text](Base& ad) { ad.OnAdFailedToLoad.Invoke(AdError{text}); });
              });
        });
  }

  bool IsLoaded() const override {
    // Polling after shutdown gives false without the LiveCore warning. For a loaded advert the
    // answer stays true between Show and the next Advance, where the show job changes the status.
    auto core = core_.lock();
    if (!core || state_->destroyed) return false;
    auto lock = core->Lock();
    return state_->status == Status::Loaded;
  }

  void Show() override {
    auto core = LiveCore(core_);
    if (!core || state_->destroyed) return;
    auto lock = core->Lock();
    Trace(state_->label + " show");
    // Readiness is judged in the job. Show called straight after LoadAd in one frame is refused,
    // because the load job has only started the load and its completion is queued behind this job,
    // even with a zero load time.
    core->Schedule(0, [this_core = core.get(), state = state_, weak = this->weak_from_this()] {
      ShowNow(*this_core, state, weak);
    });
  }

  void Destroy() override {
    if (state_->destroyed.exchange(true)) return;
    Trace(state_->label + " destroy");
  }

 private:
  // Locked, in a job.
  static void ShowNow(SimulatedAdCore& core, const std::shared_ptr<AdState>& state,
                      const std::weak_ptr<SimFullScreenAd>& weak) {
    if (state->destroyed) return;
    // A refusal leaves the status alone, so an advert turned away by another overlay or by the cap
    // stays loaded and can be shown later.
    auto refuse = [&](const std::string& text) {
      Trace(state->label + " show failed " + text);
      DeliverTo(core, weak, state, [text](Base& ad) { ad.OnAdFailedToShow.Invoke(AdError{text}); });
    };
    if (state->status == Status::Spent || state->status == Status::Showing) {
      return refuse("ad already shown");
    }
    if (state->status != Status::Loaded) return refuse("ad not loaded");
    if (core.OverlayUp()) return refuse("another ad is showing");
    // Tested last because InterstitialCapped logs the request as capped, which is meant for
    // requests that nothing else stood in the way of.
    if (!kRewarded && core.InterstitialCapped()) return refuse("frequency cap");
    state->status = Status::Showing;
    SimulatedAdNetwork::Overlay overlay{"admob", kRewarded ? "rewarded" : "interstitial",
                                        state->unit, kRewarded};
    core.OpenOverlay(std::move(overlay), [&core, state, weak](SimulatedAdNetwork::OverlayEnd end) {
      // A LoadAd during the show has already moved the status on; marking the advert spent would
      // then discard the newer load.
      if (state->status == Status::Showing) state->status = Status::Spent;
      // InterstitialAd has no OnUserEarnedReward, so this branch must not be compiled for it.
      if constexpr (kRewarded) {
        if (end == SimulatedAdNetwork::OverlayEnd::Watched) {
          const Reward reward = core.settings().reward;
          Trace(state->label + " reward " + FormatAmount(reward.amount) + " " + reward.type);
          DeliverTo(core, weak, state,
                    [reward](Base& ad) { ad.OnUserEarnedReward.Invoke(reward); });
        }
      }
      Trace(state->label + " close");
      DeliverTo(core, weak, state, [](Base& ad) { ad.OnAdClosed.Invoke(); });
    });
    // The end handler runs in a later job even with a zero overlay time, so the opening event is
    // posted before the closed one.
    Trace(state->label + " open");
    DeliverTo(core, weak, state, [](Base& ad) { ad.OnAdOpening.Invoke(); });
  }

  static std::string FormatAmount(double amount) {
    std::string text = std::to_string(amount);
    // "10.000000" reads as "10", "2.500000" as "2.5".
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  }

  std::weak_ptr<SimulatedAdCore> core_;
  std::shared_ptr<const SimulatedAdMob::Shared> admob_;
  std::shared_ptr<AdState> state_;
};

// Keeps the wish to be visible apart from the load status: a fill places the banner if it is
// wanted, and Show places it if it is loaded. Hiding before the fill thus leaves it loaded but off
// screen, and a later Show places it without a new load.
class SimBannerView final : public BannerView, public std::enable_shared_from_this<SimBannerView> {
 public:
  SimBannerView(std::weak_ptr<SimulatedAdCore> core,
                std::shared_ptr<const SimulatedAdMob::Shared> admob, std::string unit,
                std::uint64_t bannerId, AdSize size, AdPosition position)
      : core_(std::move(core)),
        admob_(std::move(admob)),
        state_(std::make_shared<AdState>()),
        slot_(std::make_shared<Slot>(Slot{bannerId, size, position, true})) {
    state_->label = "admob banner";
    state_->unit = std::move(unit);
  }
  ~SimBannerView() override { Remove(); }

  void LoadAd(const AdRequest&) override {
    auto core = LiveCore(core_);
    if (!core || state_->destroyed) return;
    auto lock = core->Lock();
    Trace(state_->label + " load " + state_->unit + " " +
          (slot_->size.fullWidth ? "smart" : "standard") + " " +
          std::string(AdPositionName(slot_->position)));
    core->Schedule(0, [this_core = core.get(), admob = admob_, state = state_, slot = slot_,
                       weak = weak_from_this()] {
      RunLoad(
          *this_core, *admob, state,
          [this_core, weak, state, slot] {
            if (slot->visible) Place(*this_core, *state, *slot);
            DeliverTo(*this_core, weak, state, [](BannerView& ad) { ad.OnAdLoaded.Invoke(); });
          },
          [this_core, weak, state](const std::string& text) {
            DeliverTo(*this_core, weak, state,
                      [text](BannerView& ad) { ad.OnAdFailedToLoad.Invoke(AdError{text}); });
          },
          this_core->settings().lateBannerSeconds);
    });
  }

  void Show() override { SetVisible(true, " show"); }
  void Hide() override { SetVisible(false, " hide"); }

  void Destroy() override {
    // Tested without setting it: Remove must find the flag clear, or it would return before
    // freeing the slot.
    if (state_->destroyed) return;
    Trace(state_->label + " destroy");
    Remove();
  }

 private:
  struct Slot {
    std::uint64_t id;
    AdSize size;
    AdPosition position;
    bool visible;  // wanted on screen; shown once loaded
  };

  static void Place(SimulatedAdCore& core, const AdState& state, const Slot& slot) {
    core.SetBanner(slot.id,
                   SimulatedAdNetwork::Banner{"admob", state.unit, slot.position, slot.size});
    Trace(state.label + " visible " + std::string(AdPositionName(slot.position)));
  }

  void SetVisible(bool visible, const char* what) {
    auto core = LiveCore(core_);
    if (!core || state_->destroyed) return;
    auto lock = core->Lock();
    Trace(state_->label + what);
    core->Schedule(0, [this_core = core.get(), state = state_, slot = slot_, visible] {
      if (state->destroyed) return;
      slot->visible = visible;
      if (visible && state->status == Status::Loaded) {
        Place(*this_core, *state, *slot);
      } else if (!visible) {
        this_core->SetBanner(slot->id, std::nullopt);
      }
    });
  }

  // Takes the banner off screen at the next frame, as a destroyed view would vanish.
  void Remove() {
    // The first caller wins, so the destructor after Destroy does nothing more. The flag goes up
    // before the removal is queued: a pending fill or show then stops, and one already running is
    // undone by the later job.
    if (state_->destroyed.exchange(true)) return;
    auto core = core_.lock();
    if (!core) return;
    auto lock = core->Lock();
    core->Schedule(
        0, [this_core = core.get(), id = slot_->id] { this_core->SetBanner(id, std::nullopt); });
  }

  std::weak_ptr<SimulatedAdCore> core_;
  std::shared_ptr<const SimulatedAdMob::Shared> admob_;
  std::shared_ptr<AdState> state_;
  std::shared_ptr<Slot> slot_;
};

}  // namespace

SimulatedAdMob::SimulatedAdMob(const std::shared_ptr<SimulatedAdCore>& core)
    : core_(*core), weakCore_(core) {}

void SimulatedAdMob::SetiOSAppPauseOnBackground(bool) {
  // Desktop apps are never paused by an advert.
}

void SimulatedAdMob::Initialize(const std::string& appId, std::function<void()> onComplete) {
  auto lock = core_.Lock();
  Trace("admob init " + appId);
  core_.Schedule(0, [core = &core_, shared = shared_, onComplete = std::move(onComplete)] {
    // Set before the completion is even scheduled: loads requested right after Initialize are
    // accepted, while one requested before it in the same frame fails. onComplete follows
    // initSeconds later.
    shared->initialised = true;
    core->Schedule(core->settings().initSeconds, [core, onComplete] {
      Trace("admob init done");
      if (onComplete) core->Deliver(onComplete);
    });
  });
}

std::shared_ptr<BannerView> SimulatedAdMob::CreateBannerView(const std::string& unitId, AdSize size,
                                                             AdPosition position) {
  std::uint64_t bannerId = 0;
  {
    auto lock = core_.Lock();
    bannerId = core_.NewBannerId();
  }
  return std::make_shared<SimBannerView>(weakCore_, shared_, unitId, bannerId, size, position);
}

// The unit id is not checked here; an empty one is reported as a failure when loaded. No lock is
// needed, as construction touches no core state.
std::shared_ptr<InterstitialAd> SimulatedAdMob::CreateInterstitialAd(const std::string& unitId) {
  return std::make_shared<SimFullScreenAd<InterstitialAd>>(weakCore_, shared_, unitId);
}

std::shared_ptr<RewardedAd> SimulatedAdMob::CreateRewardedAd(const std::string& unitId) {
  return std::make_shared<SimFullScreenAd<RewardedAd>>(weakCore_, shared_, unitId);
}

}  // namespace kl::ads
