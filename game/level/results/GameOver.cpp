/*
 * Start fills the labels from the stored results, then branches on the stored status: either
 * failure hides NextButton, while a clear shows the stars and may unlock a further level. The
 * three other methods load a scene, and only NextLevel changes the stored level number first.
 * Results, progress and the chosen level are all held in PlayerPrefs.
 */
#include "game/level/results/GameOver.h"

#include <string>

#include "game/level/results/GameOverStars.h"
#include "game/keys/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectSwitch.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {
namespace {

constexpr std::string_view kGamePlayScene = "Game Play";
constexpr std::string_view kMainMenuScene = "Main Menu";
constexpr int kLastLevelThatUnlocks = 9;

void Play(const Ref<SoundSource>& sound) {
  if (SoundSource* s = sound.get()) s->Play();
}

void SetText(const Ref<Text>& label, std::string text) {
  if (Text* t = label.get()) t->setText(std::move(text));
}

}  // namespace

void GameOver::Start() {
  int points = PlayerPrefs::GetInt(keys::LevelPoints);
  int seconds = PlayerPrefs::GetInt(keys::LevelTime);
  SetText(EarningText, std::to_string(PlayerPrefs::GetInt(keys::LevelEarning)));
  SetText(PointsText, std::to_string(points));
  // Neither part is padded with zeros: 125 seconds reads "2 : 5".
  SetText(TimeText, std::to_string(seconds / 60) + " : " + std::to_string(seconds % 60));

  // A status that matches none of the three plays no sound and leaves the panels and NextButton as
  // the scene set them.
  std::string status = PlayerPrefs::GetString(keys::LevelStatus);
  if (status == "GameOver") {
    Play(LevelFailedSound);
    SetObjectActive(levelFailed, true);
    SetObjectActive(NextButton, false);
  } else if (status == "TimeUp") {
    Play(LevelFailedSound);
    SetObjectActive(TimeUp, true);
    SetObjectActive(NextButton, false);
  } else if (status == "LevelClear") {
    Play(LevelCompleteSound);
    if (GameOverStars* stars = Stars ? Stars->GetComponent<GameOverStars>() : nullptr) stars->ShowStars(points);
    int level = PlayerPrefs::GetInt(keys::Level);
    int unlocked = PlayerPrefs::GetInt(keys::UnlockedLevels);
    // Replaying an earlier level must not unlock more: with 4 unlocked, clearing level 4 stores 5,
    // but clearing level 2 stores nothing.
    if (level <= kLastLevelThatUnlocks && level >= unlocked) PlayerPrefs::SetInt(keys::UnlockedLevels, unlocked + 1);
    SetObjectActive(LevelClear, true);
  }
}

void GameOver::RestartLevel() { SceneManager::LoadScene(kGamePlayScene); }

void GameOver::MainMenu() { SceneManager::LoadScene(kMainMenuScene); }

void GameOver::NextLevel() {
  PlayerPrefs::SetInt(keys::Level, PlayerPrefs::GetInt(keys::Level) + 1);
  SceneManager::LoadScene(kGamePlayScene);
}

}  // namespace kl
