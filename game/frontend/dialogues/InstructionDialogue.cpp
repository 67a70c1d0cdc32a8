/*
 * Shows and hides the instruction box through two delayed calls by name, reading the text only
 * when the box opens.
 */
#include "game/frontend/dialogues/InstructionDialogue.h"

#include "game/level/GameLevel.h"
#include "platform/engine/Log.h"

namespace kl {

InstructionDialogue::InstructionDialogue() {
  Expose<InstructionDialogue>({{"ShowInstruction", &InstructionDialogue::ShowInstruction},
                               {"HideInstruction", &InstructionDialogue::HideInstruction}});
}

void InstructionDialogue::Start() {
  // Both delays count from here, so the box stays up for 7 - 3 = 4 seconds.
  Invoke("ShowInstruction", kShowAt);
  Invoke("HideInstruction", kHideAt);
}

void InstructionDialogue::ShowInstruction() {
  if (GameObject* box = dialogeBox.get()) box->SetActive(true);
  GameManager* manager = gameManager.get();
  // A missing manager, level or GameLevel ends in the same null and one log entry; the box is
  // already open by then and keeps its earlier text.
  GameObject* level = manager ? manager->level.get() : nullptr;
  auto* definition = level ? level->GetComponent<GameLevel>() : nullptr;
  if (!definition) {
    LogError("InstructionDialogue: no level to read the instruction from");
    return;
  }
  if (Text* text = instructionText.get()) text->setText(definition->instruction);
}

void InstructionDialogue::HideInstruction() {
  if (GameObject* box = dialogeBox.get()) box->SetActive(false);
}

}  // namespace kl
