/*
 * Holds plain pointers to the two SDKs and owns neither. Both start null, and Install replaces
 * them together, so passing null for one removes it.
 */
#include "platform/ads/AdServices.h"
#include "platform/engine/RunServices.h"

namespace kl::ads {
namespace {

AdMobSdk* g_admob = nullptr;
SecondNetworkSdk* g_secondNetwork = nullptr;

}  // namespace

AdMobSdk* AdServices::AdMob() { return g_admob; }
SecondNetworkSdk* AdServices::SecondNetwork() { return g_secondNetwork; }

void AdServices::Install(AdMobSdk* admob, SecondNetworkSdk* secondNetwork) {
  g_admob = admob;
  g_secondNetwork = secondNetwork;
}

const RunServices::Piece kAdServicesPiece("ad services", [] { ads::AdServices::Clear(); });

}  // namespace kl::ads
