#pragma once
// The particle effects a player sees, placed on the objects they belong to: fire and
// smoke on the burning house, the hose's water, sparks and dust where the vehicle hits
// something, its exhaust, splashes where something falls into the river, falling snow.
// Each is a ParticleEmitter on a child object; all of them draw only (see
// ParticleEmitter), so headless they do nothing.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/vehicle/VehicleTuning.h"

namespace kl::content::effects {

// Flames licking up from `tongue` (a flame model's object); `big` for the roof's.
void AddFlames(GameObject* tongue, bool big);
// Smoke rising from the burning house's roof, `height` above `fire`'s origin.
void AddSmoke(GameObject* fire, float height);
// The hose's jet from the firefighter's hands onto `aim`, and the spray where it lands.
void AddWaterJet(GameObject* hose, GameObject* aim);
// Exhaust at the back of a drivable vehicle, and sparks and dust where it hits.
void AddVehicleEffects(GameObject* vehicle, const VehicleTuning& tuning);
// A splash wherever something falls into `river` (a trigger volume), at the world
// height `surface` of its water.
void AddSplash(GameObject* river, float surface);
// Falling snow round the drawn camera, on in the "Snow" mode only.
void AddSnowfall(GameObject* parent);

}  // namespace kl::content::effects
