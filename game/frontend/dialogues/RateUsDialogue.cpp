/*
 * Decides at start whether to open the rating panel and sends the player to the links held in
 * GlobalIds.
 */
#include "game/frontend/dialogues/RateUsDialogue.h"

#include "game/ads/ids/GlobalIds.h"
#include "game/keys/PrefKeys.h"
#include "platform/engine/ObjectSwitch.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/url/UrlOpener.h"

namespace kl {

void RateUsDialogue::Start() {
  // Both conditions must hold: a stored level of 3 keeps the panel closed, 4 opens it as long as
  // the stored rating mark is 0.
  if (PlayerPrefs::GetInt(keys::Level) >= kFirstAskingLevel && PlayerPrefs::GetInt(keys::RateUs) == 0)
    ShowRateUsDialogue();
}

void RateUsDialogue::ShowRateUsDialogue() { SetObjectActive(dialogue, true); }

void RateUsDialogue::HideRateUsDialogue() { SetObjectActive(dialogue, false); }

// The panel stays open: the player closes it with not-now once back from the store.
void RateUsDialogue::RateUS() {
  UrlOpener::Open(GlobalIds::androidRateUsUrl);
  PlayerPrefs::SetInt(keys::RateUs, 1);
}

// Stores nothing, so the next Start can ask again.
void RateUsDialogue::NotNow() { HideRateUsDialogue(); }

void RateUsDialogue::ShowPrivacyPolicy() { UrlOpener::Open(GlobalIds::privacyPolicyUrl); }

void RateUsDialogue::ShowMoreGames() { UrlOpener::Open(GlobalIds::moreGamesUrl); }

}  // namespace kl
