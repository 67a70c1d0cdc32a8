/*
 * Ties a vehicle's model to this component's enabled state; enabling also pushes the table size
 * and camera distance out, and disabling leaves those two as they are.
 */
#include "game/level/cameras/ShownWith.h"

#include "game/level/cameras/CameraMove.h"
#include "game/level/cameras/CameraRotate.h"

namespace kl {

void ShownWith::OnEnable() {
  if (GameObject* d = display.get()) d->SetActive(true);
  if (MeshRenderer* t = table.get()) t->size = {tableSize, t->size.y, tableSize};
  if (CameraRotate* s = spin.get()) s->Distance = distance;
  if (CameraMove* o = orbit.get()) o->distance = distance;
}

void ShownWith::OnDisable() {
  if (GameObject* d = display.get()) d->SetActive(false);
}

}  // namespace kl
