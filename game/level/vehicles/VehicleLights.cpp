/*
 * Copies `night` and the controller's braking and reversing onto the lamp objects each frame.
 */
#include "game/level/vehicles/VehicleLights.h"

#include "platform/vehicle/VehicleController.h"

namespace kl {
namespace {
void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get(); g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

void VehicleLights::LateUpdate() {
  // Comes before the controller check, so a model without one still gets its headlights.
  Show(headLights, night);
  const VehicleController* c = controller.get();
  if (!c) return;
  Show(brakeLights, c->braking());
  Show(reverseLights, c->reversing());
}

}  // namespace kl
