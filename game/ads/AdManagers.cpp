#include "game/ads/AdManagers.h"

#include "game/ads/Admob.h"
#include "game/ads/LudraAds.h"

namespace kl {

void AdManagers::CreateAtLaunch() {
  // The second network first: the AdMob manager falls back on it.
  DontDestroyOnLoad(LudraAds::Instance()->gameObject());
  DontDestroyOnLoad(Admob::Instance()->gameObject());
}

}  // namespace kl
