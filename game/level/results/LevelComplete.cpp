/*
 * Works out the clear's figures in one pass at start. ReadLevel comes before the bonus, which is
 * built from its time, and the total is set before Pay and the counting.
 */
#include "game/level/results/LevelComplete.h"

#include "game/level/GameLevel.h"
#include "game/level/results/LevelStars.h"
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
  // With 40 seconds taken and 500 earned, this is 540 or 580.
  total = bonus + earning;
  Pay();
  ShowLevelNo();
  CountTime();
  CountMoney();
  RecordOutcome(coins, "LevelClear");
  EarnStars();
}

void LevelComplete::EarnStars() {
  GameManager* manager = gameManager.get();
  if (!manager) return;
  const GameObject* level = manager->level.get();
  const GameLevel* g = level ? level->GetComponent<GameLevel>() : nullptr;
  const float taken = manager->levelClearTime - manager->totalTime;
  // Without a level component both times are 0, which ForClear never counts as met, so the clear
  // earns one star.
  stars_ = LevelStars::ForClear(taken, g ? g->threeStarTime : 0, g ? g->twoStarTime : 0);
  if (StarsFX* reveal = starReveal.get()) reveal->Stars = stars_;
  LevelStars::Record(manager->levelNo, stars_);
}

}  // namespace kl
