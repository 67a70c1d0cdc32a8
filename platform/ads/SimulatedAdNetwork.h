#pragma once
// The desktop stand-in for both ad networks. It behaves like a real SDK: loads take
// time and then fill or fail, full-screen adverts put an overlay up until they are
// closed, banners take their slot once loaded, and every callback is posted to
// kl::MainThreadQueue::Main(), as a real SDK posts from its own thread.
//
// Time and order. The network's clock only moves in Advance(), which the engine calls
// once per frame with the unscaled frame time, before it drains the main-thread queue.
// Advance runs everything due up to the new time, in (due time, request order), and
// returns once all of it has been posted; a frame with nothing due costs next to
// nothing. Calls made between two Advance() calls are requests: they take effect in
// the next Advance(), as if the network received them at that frame's time. So the same script gives the same
// events, in the same order, on every run.
//
// Trace lines ("ad: ..."). Requests are traced when they are made, outcomes when the
// clock reaches them:
//   admob init APPID                 admob init done
//   admob interstitial load UNIT     admob interstitial loaded | failed TEXT
//   admob interstitial show          admob interstitial open | show failed TEXT
//                                    (TEXT "frequency cap" when the cap declines it)
//                                    admob interstitial close
//   admob interstitial destroy
//   admob rewarded ...               as interstitial, plus: admob rewarded reward AMOUNT TYPE
//   admob banner load UNIT SIZE POS  admob banner loaded | failed TEXT
//                                    admob banner visible POS
//   admob banner show | hide | destroy
//   second-network init GAMEID test|live                second-network init done
//   second-network load PLACEMENT    second-network ready PLACEMENT | failed PLACEMENT TEXT
//   second-network show PLACEMENT    second-network open PLACEMENT
//                                    second-network show PLACEMENT failed TEXT
//                                    second-network close PLACEMENT finished|skipped
//   second-network banner position POS
//   second-network banner show PLACEMENT    second-network banner visible PLACEMENT POS
//                                           second-network banner failed PLACEMENT TEXT
//   second-network banner hide [destroy]
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdMobSdk.h"
#include "platform/ads/AdMode.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/SecondNetworkSdk.h"

namespace kl::ads {

class SimulatedAdCore;
class SimulatedAdMob;
class SimulatedSecondNetwork;

class SimulatedAdNetwork {
 public:
  // How a full-screen advert ends: watched to the end (rewarded: reward; second
  // network: finished) or left early (no reward; second network: skipped).
  enum class OverlayEnd { Watched, Skipped };

  struct Settings {
    AdMode mode = AdMode::Fill;
    int failFirstLoads = 0;        // fail-first mode: how many loads fail before loads fill
    double loadSeconds = 1.0;      // every mode but slow
    double slowLoadSeconds = 5.0;  // slow mode
    // A banner takes its slot this long after its load has filled (0: at once).
    double lateBannerSeconds = 0;
    double initSeconds = 0.5;
    // Headless there is nobody to press close, so overlays end on their own.
    bool autoCloseOverlay = true;
    double overlaySeconds = 5.0;
    // How a rewarded advert ends when it closes on its own.
    OverlayEnd rewardedAutoEnd = OverlayEnd::Watched;
    Reward reward{"coins", 10};
    // Placements configured on the second network's side.
    std::vector<std::string> placements{"video", "rewardedVideo", "bannerPlacement"};
    std::vector<std::string> rewardedPlacements{"rewardedVideo"};
    std::string defaultPlacement = "video";
    // The frequency cap set on the networks' consoles: the least time from the close
    // of one interstitial to the opening of the next, across both networks (0: none).
    // A capped show fails as any refused show does ("... failed frequency cap") and
    // leaves the advert loaded for a later one.
    double interstitialIntervalSeconds = 0;

    // What the command line chose (--ads); the rest keeps its values.
    void Apply(const AdModeChoice& choice);
    static constexpr double kLateBannerSeconds = 6.0;
  };

  // A full-screen advert on screen, for the renderer to draw with its close button.
  struct Overlay {
    std::string network;  // "admob" or "second-network"
    std::string format;   // "interstitial", "rewarded" or "video"
    std::string id;       // unit id or placement id
    bool rewarded = false;
    bool operator==(const Overlay&) const = default;
  };

  // A banner occupying its slot, in the order the banners were created.
  struct Banner {
    std::string network;
    std::string id;
    AdPosition position = AdPosition::Bottom;
    AdSize size;
    bool operator==(const Banner&) const = default;
  };

  SimulatedAdNetwork();
  explicit SimulatedAdNetwork(Settings settings);
  // Work not yet posted is dropped, and callbacks already posted
  // to the main-thread queue find the network gone and do nothing.
  ~SimulatedAdNetwork();
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  AdMobSdk& AdMob();
  SecondNetworkSdk& SecondNetwork();

  // Applies to loads requested from now on.
  void SetMode(AdMode mode);
  // A change of the console's cap; applies to shows from now on.
  void SetInterstitialInterval(double seconds);
  AdMode Mode() const;

  void Advance(double unscaledSeconds);
  double Now() const;

  std::optional<Overlay> CurrentOverlay() const;
  // The viewer watched to the end and closes the overlay, or leaves early.
  void CloseOverlay();
  void SkipOverlay();

  std::vector<Banner> VisibleBanners() const;

 private:
  std::shared_ptr<SimulatedAdCore> core_;
  std::unique_ptr<SimulatedAdMob> admob_;
  std::unique_ptr<SimulatedSecondNetwork> secondNetwork_;
};

}  // namespace kl::ads
