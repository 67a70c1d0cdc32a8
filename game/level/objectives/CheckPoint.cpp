/*
 * Reports the Task found on its own object to the manager, then deactivates itself even when no
 * manager is set.
 */
#include "game/level/objectives/CheckPoint.h"

#include "game/level/GameManager.h"
#include "platform/physics/Collider.h"

namespace kl {

void CheckPoint::Start() { task = GetComponent<Task>(); }

void CheckPoint::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Car")) return;
  if (GameManager* manager = gameManager.get()) manager->TaskDone(task.get());
  gameObject()->SetActive(false);
}

}  // namespace kl
