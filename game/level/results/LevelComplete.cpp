#include "game/level/results/LevelComplete.h"

#include "platform/engine/Random.h"

namespace kl {

void LevelComplete::Start() {
  Play(levelCompleteSound);
  Play(coinCounterSound);
  ReadLevel();
  if (GameEconomy* economy = gameEconomy.get()) {
    earning = economy->TempEarning;
    coins = economy->TempPoints;
  }
  int perSecond = Random::Range(1, 3);  // 1 or 2
  bonus = time * perSecond;
  total = bonus + earning;
  Pay();
  ShowLevelNo();
  CountTime();
  CountMoney();
  RecordOutcome(coins, "LevelClear");
}

}  // namespace kl
