#pragma once
// The ad test scenes a tester reaches with --scene "Testing Menu": a menu with one
// button per test scene, "Admob" (AdMob banners and interstitial), "Ludra Ads" (the
// second network's banner and interstitial) and "Cross Promo" (empty for now). Each
// test scene has a back button to the menu. No game screen loads them.
namespace kl {
class Engine;
}

namespace kl::content {

void RegisterAdTestScenes(Engine& engine);

}  // namespace kl::content
