#pragma once
// The second ad network as the game sees it: placements configured on the network
// side, polled for readiness, shown by id. Main thread only; the show result is
// delivered on the main thread through the main-thread queue.
#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace kl::ads {

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class SecondNetworkSdk {
 public:
  virtual ~SecondNetworkSdk() = default;

  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;

  // Shows the default placement; nothing is reported back.
  virtual void Show() = 0;
  virtual void Show(const std::string& placementId, ShowOptions options) = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;

  // Applies to the next ShowBanner.
  virtual void SetBannerPosition(AdPosition position) = 0;
  virtual void ShowBanner(const std::string& placementId) = 0;
  // Hiding keeps the banner loaded unless destroy is true.
  virtual void HideBanner(bool destroy = false) = 0;
};

}  // namespace kl::ads
