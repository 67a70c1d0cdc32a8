#pragma once
// The currencies of a garage or gameplay scene: four stored counters (loaded when the
// component starts) and two counters for the level being played (never stored).
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace kl {

class GameEconomy : public Component {
 public:
  void Start() override;
  void UpdateUI();
  // Loads the four stored counters again and shows them, after a change made straight
  // to the store (the garage's all-or-nothing purchases).
  void Reload();

  void AddEarning(int value);
  void SubtractEarning(int value);
  void AddGold(int value);
  void SubtractGold(int value);
  void AddPoints(int value);
  void SubtractPoints(int value);
  void AddStar(int value);
  void SubtractStar(int value);
  void AddTempEarning(int value);
  void SubtractTempEarning(int value);
  void AddTempPoints(int value);
  void SubtractTempPoints(int value);

  // balance + value held in 0..INT_MAX: what every addition to a counter stores.
  static int Added(int balance, int value);

  Ref<Text> EarningText, GoldText, PointsText, StarText, TempEarningText, TempPointsText;

  int Earning = 0;
  int Gold = 0;
  int Points = 0;
  int Star = 0;
  int TempEarning = 0;
  int TempPoints = 0;

 private:
  // Another economy component may have written the key since this one started, so a
  // change starts from the stored value rather than this copy.
  void AddStored(int& counter, std::string_view key, int value);
  void SubtractStored(int& counter, std::string_view key, int value);
  void SubtractLevel(int& counter, int value);
};

}  // namespace kl
