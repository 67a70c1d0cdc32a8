/*
 * Passes the entry on to the TimeManager and stays active, so a later entry slows time again.
 */
#include "game/level/objectives/ShowMotion.h"

#include "platform/physics/Collider.h"

namespace kl {

void ShowMotion::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Car")) return;
  if (TimeManager* time = timeManager.get()) time->DoSlowMotion();
}

}  // namespace kl
