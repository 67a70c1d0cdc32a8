#include "game/level/objectives/FinishLine.h"

#include "game/level/GameManager.h"
#include "platform/physics/Collider.h"

namespace kl {

void FinishLine::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  // The character's collider sits on an object held by a parent; hiding the holder
  // takes the whole character out of the scene.
  if (GameObject* holder = other.gameObject()->parent()) holder->SetActive(false);
  if (GameManager* manager = gameManager.get()) manager->LevelComplete = true;
}

}  // namespace kl
