#include "game/level/results/LevelFail.h"

#include "game/ads/LudraAds.h"

namespace kl {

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
  // A level completed in the same frame keeps its own record.
  GameManager* manager = gameManager.get();
  if (manager && !manager->LevelComplete) {
    int points = gameEconomy ? gameEconomy->TempPoints : 0;
    RecordOutcome(points, manager->totalTime <= 0 ? "TimeUp" : "GameOver");
  }
}

}  // namespace kl
