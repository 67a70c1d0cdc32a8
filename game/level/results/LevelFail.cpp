#include "game/level/results/LevelFail.h"

#include "game/ads/LudraAds.h"
#include "game/level/FailCause.h"
#include "platform/engine/ObjectSwitch.h"

namespace kl {

// A level that ran out of time is a time-up even when something failed it in the same
// frame, as the stored outcome says.
void LevelFail::ShowReason(const GameManager* manager) {
  const bool timeUp = manager && manager->totalTime <= 0;
  SetObjectActive(FailedTitle, !timeUp);
  SetObjectActive(TimeUpTitle, timeUp);
  Text* reason = ReasonText.get();
  if (!reason || !manager) return;
  if (timeUp) reason->setText(std::string(FailCause::kTimeUp));
  else reason->setText(manager->failReason.empty() ? std::string(FailCause::kHazard) : manager->failReason);
}

void LevelFail::Start() {
  Play(levelFailedSound);
  Play(coinCounterSound);
  ReadLevel();
  bonus = 0;
  total = earning;
  Pay();
  if (LudraAds* ads = LudraAds::Instance()) ads->ShowInterstitial();
  CountTime();
  ShowLevelNo();
  CountMoney();
  GameManager* manager = gameManager.get();
  ShowReason(manager);
  // A level completed in the same frame keeps its own record.
  if (manager && !manager->LevelComplete) {
    int points = gameEconomy ? gameEconomy->TempPoints : 0;
    RecordOutcome(points, manager->totalTime <= 0 ? "TimeUp" : "GameOver");
  }
}

}  // namespace kl
