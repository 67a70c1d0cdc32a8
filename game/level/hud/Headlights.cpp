/*
 * Places both lamps afresh on each frame from the vehicle's position and level heading, so the
 * beams ignore its pitch and roll.
 */
#include "game/level/hud/Headlights.h"

#include "game/level/GameManager.h"
#include "platform/engine/GameObject.h"

namespace kl {

void Headlights::LateUpdate() {
  GameManager* m = manager.get();
  GameObject* car = m ? m->vehicle.get() : nullptr;
  for (LightSource* l : {left.get(), right.get()})
    if (l) l->setEnabled(car != nullptr);
  if (!car) return;
  const Transform& t = car->transform();
  Vec3 forward = t.forward();
  forward.y = 0;
  // A vehicle pointing straight up or down has no level heading to normalize; the lamps then keep
  // their last pose.
  if (Length(forward) < 1e-3f) return;
  forward = Normalize(forward);
  const Vec3 side = Normalize(Cross(Vec3::Up(), forward));
  const Vec3 aim = Normalize(forward + Vec3{0, -kDip, 0});
  float x = -kSpread;
  for (LightSource* l : {left.get(), right.get()}) {
    if (l) {
      l->transform().setPosition(t.position() + forward * kAhead + side * x + Vec3{0, kHeight, 0});
      l->transform().setRotation(Quat::LookRotation(aim));
    }
    x = -x;
  }
}

}  // namespace kl
