#pragma once
// Asks players who have chosen level 4 or later to rate the game, until they have
// pressed the rate button once; also links to more games and the privacy policy.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class RateUsDialogue : public Component {
 public:
  static constexpr int kFirstAskingLevel = 4;

  void Start() override;

  void ShowRateUsDialogue();
  void HideRateUsDialogue();
  void RateUS();
  void NotNow();
  void ShowPrivacyPolicy();
  void ShowMoreGames();

  Ref<GameObject> dialogue;  // switched directly, not through a Dialogue
};

}  // namespace kl
