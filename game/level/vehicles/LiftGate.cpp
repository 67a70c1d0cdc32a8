/*
 * The panel's rise is measured from its height at Start, and passing latchHeight hands it from
 * physics to the opener once.
 */
#include "game/level/vehicles/LiftGate.h"

namespace kl {

void LiftGate::Start() {
  if (Rigidbody* p = panel.get()) closedY_ = p->gameObject()->transform().position().y;
}

void LiftGate::Update() {
  Rigidbody* p = panel.get();
  if (latched_ || !p) return;
  if (p->gameObject()->transform().position().y - closedY_ <= latchHeight) return;
  latched_ = true;
  p->setKinematic(true);
  if (MoveTarget* o = opener.get()) o->setEnabled(true);
}

}  // namespace kl
