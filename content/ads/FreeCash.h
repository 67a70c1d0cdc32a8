#pragma once
// The free-cash offers, where a player looks for free cash: the main menu, the garage
// beside the balances, the level-fail panel. One button per ad network, stacked in
// the given place; each pays its own amount for a rewarded advert watched to the end.
#include "content/Ui.h"

namespace kl::content {

// What the offers pay, in cash: about what a level pays, so a video helps without
// replacing the driving (a level clear pays its bonus of 100 plus the time bonus).
inline constexpr int kFreeCashAdmob = 200;  // "Free Cash Ad": a rewarded AdMob advert
inline constexpr int kFreeCashVideo = 100;  // "Free Cash Video": the second network's video

GameObject* BuildFreeCashButtons(GameObject* parent, Place place);

}  // namespace kl::content
