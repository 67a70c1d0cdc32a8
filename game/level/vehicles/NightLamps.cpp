/*
 * Asks isNight once, at start, and hands the answer to the lights; with any reference unset,
 * `night` stays unchanged.
 */
#include "game/level/vehicles/NightLamps.h"

#include "game/level/GameManager.h"
#include "game/level/vehicles/VehicleLights.h"

namespace kl {

void NightLamps::Start() {
  VehicleLights* l = lights.get();
  GameManager* m = manager.get();
  if (!l || !m || !isNight) return;
  l->night = isNight(m->levelNo);
}

}  // namespace kl
