/*
 * Takes the fail cause from a FailCause component on the touched collider's own object, and passes
 * kHazard when that object has none.
 */
#include "game/level/objectives/GameOverTriger.h"

#include "game/level/FailCause.h"
#include "game/level/GameManager.h"
#include "platform/physics/Collider.h"

namespace kl {

void GameOverTriger::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("GameOver")) return;
  GameManager* manager = gameManager.get();
  if (!manager) return;
  const auto* cause = other.gameObject()->GetComponent<FailCause>();
  manager->FailWith(cause ? std::string_view(cause->cause) : FailCause::kHazard);
}

}  // namespace kl
