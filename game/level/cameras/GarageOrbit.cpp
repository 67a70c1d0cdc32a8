/*
 * The spin's enabled flag records whose turn it is: Press clears it, and LateUpdate sets it again
 * once the countdown started by Release runs out.
 */
#include "game/level/cameras/GarageOrbit.h"

#include "game/level/cameras/CameraMove.h"
#include "game/level/cameras/CameraRotate.h"
#include "platform/engine/Engine.h"

namespace kl {

void GarageOrbit::Press() {
  if (!spin || !orbit) return;
  spin->setEnabled(false);
  // Otherwise the first drag would turn from the orbit's old angles.
  orbit->SyncToView();
  orbit->setDrag(true);
}

void GarageOrbit::Release() {
  if (orbit) orbit->setDrag(false);
  idle_ = kResumeSeconds;
}

void GarageOrbit::LateUpdate() {
  CameraRotate* s = spin.get();
  CameraMove* o = orbit.get();
  if (!s || !o || s->enabled() || o->drag) return;
  idle_ -= Time::unscaledDeltaTime();
  if (idle_ > 0) return;
  s->setRotX(o->yaw());
  s->Resume();
  s->setEnabled(true);
}

}  // namespace kl
