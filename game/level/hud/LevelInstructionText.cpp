/*
 * Looks the level up anew at each enabling; without a level the label keeps its text.
 */
#include "game/level/hud/LevelInstructionText.h"

#include "game/level/GameManager.h"
#include "game/level/hud/LevelState.h"

namespace kl {

void LevelInstructionText::OnEnable() {
  if (const GameLevel* level = hud::LevelOf(manager.get()))
    if (Text* t = label.get()) t->setText(level->instruction);
}

}  // namespace kl
