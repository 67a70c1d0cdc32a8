/*
 * Hands one level's traffic settings to the spawner; without one, does nothing.
 */
#include "game/level/LevelTraffic.h"

namespace kl {

void LevelTraffic::OnEnable() {
  TrafficSpawner* s = spawner.get();
  if (!s) return;
  s->SetLanes(lanes);
  s->keepOut = keepOut;
  s->maxCars = cars;
  s->cruiseSpeed = speed;
}

}  // namespace kl
