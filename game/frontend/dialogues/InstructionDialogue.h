#pragma once
// The level's instruction box: shown from 3 to 7 seconds after the gameplay scene
// starts, with the instruction of the level the manager picked.
#include "game/level/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace kl {

class InstructionDialogue : public Component {
 public:
  static constexpr float kShowAt = 3;
  static constexpr float kHideAt = 7;

  InstructionDialogue();
  void Start() override;
  // Called by name ("ShowInstruction", "HideInstruction").
  void ShowInstruction();
  void HideInstruction();

  Ref<GameManager> gameManager;
  Ref<GameObject> dialogeBox;
  Ref<Text> instructionText;
};

}  // namespace kl
