#include "game/level/objectives/GameOverTriger.h"

#include "game/level/GameManager.h"
#include "platform/physics/Collider.h"

namespace kl {

void GameOverTriger::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("GameOver")) return;
  if (GameManager* manager = gameManager.get()) manager->GameOver = true;
}

}  // namespace kl
