#pragma once
// The ad managers start with the program, as the SDKs start with the application on
// a phone: both façades are made before the first scene and kept across every scene
// load, so they initialise their networks on the first frame and the game's first
// interstitial finds a network that is ready.
namespace kl {

class AdManagers {
 public:
  // Creates (or finds) "Ludra Ads" and "Admob" and marks them to survive scene loads.
  static void CreateAtLaunch();
};

}  // namespace kl
