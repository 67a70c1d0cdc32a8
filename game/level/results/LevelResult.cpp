/*
 * The figures gather in the shared fields: ReadLevel fills levelNo and time, the derived panel
 * sets the money, and the other steps pay, show or store them as they stand. Nothing here
 * recalculates a total, so each field must be set before the step that uses it. An unset reference
 * skips its own step only.
 */
#include "game/level/results/LevelResult.h"

#include <algorithm>
#include <string>

#include "game/frontend/widgets/TextEffects.h"
#include "game/keys/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {
namespace {

// A figure of 0 never moves the counter, so the label is set to 0 first rather than
// keep whatever the panel was made with.
void CountUp(const Ref<Text>& label, int value) {
  Text* text = label.get();
  if (!text) return;
  text->setText("0");
  text->gameObject()->AddComponent<TextEffects>()->ShowNumberCount(static_cast<float>(value));
}

}  // namespace

void LevelResult::Play(const Ref<SoundSource>& sound) {
  if (SoundSource* s = sound.get()) s->Play();
}

void LevelResult::ReadLevel() {
  GameManager* manager = gameManager.get();
  if (!manager) return;
  levelNo = manager->levelNo;
  // Both casts drop the fraction: a limit of 120 with 45.7 left gives 120 - 45 = 75 seconds taken.
  time = static_cast<int>(manager->levelClearTime) - std::max(0, static_cast<int>(manager->totalTime));
}

void LevelResult::Pay() {
  // Each call adds the total again, so a panel must call this once.
  if (GameEconomy* economy = gameEconomy.get()) economy->AddEarning(total);
}

void LevelResult::ShowLevelNo() {
  if (Text* label = LevelNoText.get()) label->setText(std::to_string(levelNo));
}

void LevelResult::CountTime() {
  CountUp(TimeMinText, time / 60);
  CountUp(TimeSecText, time % 60);
}

void LevelResult::CountMoney() {
  CountUp(EarningText, earning);
  CountUp(BonusText, bonus);
  CountUp(TotalText, total);
}

void LevelResult::RecordOutcome(int points, std::string_view status) {
  // The stored earning is the total, bonus included, not the earning field.
  PlayerPrefs::SetInt(keys::LevelEarning, total);
  PlayerPrefs::SetInt(keys::LevelPoints, points);
  PlayerPrefs::SetInt(keys::LevelTime, time);
  PlayerPrefs::SetString(keys::LevelStatus, status);
}

}  // namespace kl
