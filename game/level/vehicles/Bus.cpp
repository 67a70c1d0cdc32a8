/*
 * One index selects the active camera; each change advances it, switches every camera off, then
 * switches the chosen one on.
 */
#include "game/level/vehicles/Bus.h"

#include "platform/engine/Log.h"

namespace kl {

void Bus::ChangeCamera() {
  if (Cameras.empty()) {
    LogWarning("Bus: no cameras to change to");
    return;
  }
  int last = static_cast<int>(Cameras.size()) - 1;
  // Three cameras run 0, 1, 2, 0; an index past the end also returns to 0.
  selectedCamera = selectedCamera < last ? selectedCamera + 1 : 0;
  if (selectedCamera < 0) selectedCamera = 0;  // a bad designer value starts over
  setArrayFalse(Cameras);
  if (GameObject* c = Cameras[static_cast<size_t>(selectedCamera)].get()) c->SetActive(true);
}

void Bus::setArrayFalse(const std::vector<Ref<GameObject>>& mArray) {
  for (const Ref<GameObject>& o : mArray)
    if (GameObject* g = o.get()) g->SetActive(false);
}

}  // namespace kl
