#pragma once
// The summary screen: shows the last level's earning, points, time and outcome as the
// store holds them, with its own restart, main-menu and next-level buttons.
#include "platform/audio/SoundSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace kl {

class GameOver : public Component {
 public:
  void Start() override;

  void RestartLevel();
  void MainMenu();
  void NextLevel();

  // Designer-set.
  Ref<GameObject> LevelClear;
  Ref<GameObject> levelFailed;
  Ref<GameObject> TimeUp;
  Ref<GameObject> NextButton;
  Ref<SoundSource> LevelCompleteSound;
  Ref<SoundSource> LevelFailedSound;
  Ref<GameObject> Stars;  // carries the GameOverStars
  Ref<Text> EarningText;
  Ref<Text> PointsText;
  Ref<Text> TimeText;

 private:
  [[maybe_unused]] float animationSpeed = 0.1f;  // kept for the scenes that store it; unread
};

}  // namespace kl
