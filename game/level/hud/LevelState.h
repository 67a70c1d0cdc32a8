#pragma once
// What the level's interface asks of the manager: the level being driven and whether
// its result panel is up.
#include "game/level/GameLevel.h"
#include "game/level/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl::hud {

inline GameLevel* LevelOf(const GameManager* manager) {
  GameObject* level = manager ? manager->level.get() : nullptr;
  return level ? level->GetComponent<GameLevel>() : nullptr;
}

// The level complete or level failed panel is open.
inline bool LevelEnded(const GameManager& m) {
  auto open = [](const Ref<GameObject>& panel) { return panel && panel->activeSelf(); };
  return open(m.LevelCompleteDialogue) || open(m.LevelFailDialogue);
}

}  // namespace kl::hud
