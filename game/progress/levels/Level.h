#pragma once
// One level button: its number, its lock picture and the preferences key of its lock
// state (the button object's own name). Clicks go to the level selection screen.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace kl {

class LevelSelection;

class Level : public Component {
 public:
  // The button, the number label, the key name and the lock picture are set up once,
  // when the button first becomes active.
  void Awake() override;

  void ButtonClicked();
  void UnlockLevel();
  void LockLevel();

  int LevelNo = 0;
  Ref<LevelSelection> levelSelection;
  Ref<Text> LevelNoText;
  Ref<GameObject> LockImage;
  bool Locked = true;
  std::string LevelName;

 private:
  Ref<Button> levelButton;
};

}  // namespace kl
