/*
 * Four counters mirror PlayerPrefs keys, and two live only in memory. AddStored and SubtractStored
 * read the key, work out the new balance, write it to both counter and store, then redraw the
 * labels; the level counters follow the same arithmetic without the store. Additions stop at the
 * ends of the range, whereas a subtraction that would end below 0 changes nothing.
 */
#include "game/progress/GameEconomy.h"

#include <climits>
#include <cstdint>
#include <string>

#include "game/keys/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {
namespace {
void Show(const Ref<Text>& label, int value) {
  if (Text* t = label.get()) t->setText(std::to_string(value));
}

// A balance lives in 0..INT_MAX: a sum past the top stops there, and a negative
// addition stops at 0, so no value outside that range is ever written.
int Saturate(std::int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < 0) return 0;
  return static_cast<int>(value);
}
}  // namespace

void GameEconomy::Start() {
  // The level counters are cleared before Reload because its UpdateUI call draws them too.
  TempEarning = 0;
  TempPoints = 0;
  Reload();
}

void GameEconomy::Reload() {
  Earning = PlayerPrefs::GetInt(keys::Cash);
  Gold = PlayerPrefs::GetInt(keys::Gold);
  Points = PlayerPrefs::GetInt(keys::Points);
  Star = PlayerPrefs::GetInt(keys::Star);
  UpdateUI();
}

void GameEconomy::UpdateUI() {
  Show(EarningText, Earning);
  Show(GoldText, Gold);
  Show(PointsText, Points);
  Show(StarText, Star);
  Show(TempEarningText, TempEarning);
  Show(TempPointsText, TempPoints);
}

void GameEconomy::AddStored(int& counter, std::string_view key, int value) {
  // The counter serves as the default for a key not yet stored. With 100 in the counter but 250 in
  // the store, adding 50 leaves 300 in both.
  counter = GameEconomy::Added(PlayerPrefs::GetInt(key, counter), value);
  PlayerPrefs::SetInt(key, counter);
  UpdateUI();
}

void GameEconomy::SubtractStored(int& counter, std::string_view key, int value) {
  int current = PlayerPrefs::GetInt(key, counter);
  // The subtraction is done in 64 bits because a negative value adds: INT_MAX minus -1 would
  // overflow an int, but here Saturate holds it at INT_MAX.
  std::int64_t result = std::int64_t{current} - value;
  if (result < 0) return;  // silently refused; callers that care check first
  counter = Saturate(result);
  PlayerPrefs::SetInt(key, counter);
  UpdateUI();
}

void GameEconomy::SubtractLevel(int& counter, int value) {
  std::int64_t result = std::int64_t{counter} - value;
  // Spending the exact balance is allowed: 5 less 5 leaves 0, while 5 less 6 is refused and leaves
  // 5.
  if (result < 0) return;
  counter = Saturate(result);
  UpdateUI();
}

// Widening before the sum lets Saturate see the true result: 10 plus -25 is -15 and becomes 0.
int GameEconomy::Added(int balance, int value) { return Saturate(std::int64_t{balance} + value); }

void GameEconomy::AddEarning(int value) { AddStored(Earning, keys::Cash, value); }
void GameEconomy::SubtractEarning(int value) { SubtractStored(Earning, keys::Cash, value); }
void GameEconomy::AddGold(int value) { AddStored(Gold, keys::Gold, value); }
void GameEconomy::SubtractGold(int value) { SubtractStored(Gold, keys::Gold, value); }
void GameEconomy::AddPoints(int value) { AddStored(Points, keys::Points, value); }
void GameEconomy::SubtractPoints(int value) { SubtractStored(Points, keys::Points, value); }
void GameEconomy::AddStar(int value) { AddStored(Star, keys::Star, value); }
void GameEconomy::SubtractStar(int value) { SubtractStored(Star, keys::Star, value); }

void GameEconomy::AddTempEarning(int value) {
  TempEarning = Added(TempEarning, value);
  UpdateUI();
}
void GameEconomy::SubtractTempEarning(int value) { SubtractLevel(TempEarning, value); }
void GameEconomy::AddTempPoints(int value) {
  TempPoints = Added(TempPoints, value);
  UpdateUI();
}
void GameEconomy::SubtractTempPoints(int value) { SubtractLevel(TempPoints, value); }

}  // namespace kl
