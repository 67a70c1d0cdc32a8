/*
 * Copies the two references once, on waking; it needs both the point and the manager, and without
 * a chase camera ChaseCam keeps its value.
 */
#include "game/level/objectives/HandOverWiring.h"

#include "game/level/GameManager.h"
#include "game/level/objectives/OnCharacterPoint.h"
#include "platform/vehicle/ChaseCamera.h"

namespace kl {

void HandOverWiring::Awake() {
  OnCharacterPoint* p = point.get();
  GameManager* m = manager.get();
  if (!p || !m) return;
  p->VehicleControls = m->vehicleControls;
  if (ChaseCamera* chase = m->chaseCamera.get()) p->ChaseCam = chase->gameObject();
}

}  // namespace kl
