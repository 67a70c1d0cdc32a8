#pragma once
// What the level-complete and level-fail panels share: their references and labels,
// and the steps both take when the panel first opens.
#include <string_view>

#include "game/level/GameManager.h"
#include "game/progress/GameEconomy.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace kl {

class LevelResult : public Component {
 public:
  // Designer-set.
  Ref<GameManager> gameManager;
  Ref<GameEconomy> gameEconomy;
  Ref<SoundSource> coinCounterSound;  // started together with the counting
  Ref<Text> TitleText;                // static labels, never written
  Ref<Text> TimeText;
  Ref<Text> LevelNoText;
  Ref<Text> TimeMinText;
  Ref<Text> TimeSecText;
  Ref<Text> EarningText;
  Ref<Text> BonusText;
  Ref<Text> TotalText;

 protected:
  static void Play(const Ref<SoundSource>& sound);
  // levelNo and time from the manager. The time taken is in whole seconds from the
  // limit to what was left; a level that ran out has just under zero left, i.e. none.
  void ReadLevel();
  void Pay();
  void ShowLevelNo();
  void CountTime();
  void CountMoney();
  // Stored for the summary screen (GameOver), which reads only the store.
  void RecordOutcome(int points, std::string_view status);

  int levelNo = 0;
  int time = 0;
  int earning = 0;
  int coins = 0;
  int bonus = 0;
  int total = 0;
};

}  // namespace kl
