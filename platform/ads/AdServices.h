#pragma once
// Where the game's ad components find the SDKs. The app installs the implementations
// at start-up (the simulation on desktop, adapters on a device) and keeps them alive
// while installed. Either may be unset: callers test and skip. Main thread only.
namespace kl::ads {

class AdMobSdk;
class SecondNetworkSdk;

class AdServices {
 public:
  static AdMobSdk* AdMob();
  static SecondNetworkSdk* SecondNetwork();

  static void Install(AdMobSdk* admob, SecondNetworkSdk* secondNetwork);
  static void Clear() { Install(nullptr, nullptr); }
};

}  // namespace kl::ads
