#pragma once
// Vehicle models built in code from boxes and cylinders, one look per kind: body,
// windows, bumpers, lamps (head, tail, brake, reverse), the wheels, and the kind's own
// parts (a police light bar, a pickup's bed, a bus's window band, a forklift's mast and
// fork). Headless they are only data; the windowed game draws them.
#include <cstddef>

#include "game/progress/catalogue/VehicleRecord.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/Color.h"
#include "platform/vehicle/VehicleTuning.h"

namespace kl::content {

// The parts a vehicle's specials work with; null when the kind has none.
struct BuiltModel {
  GameObject* model = nullptr;  // holds the body parts
  GameObject* fork = nullptr;   // the forklift's fork, a direct child of the vehicle
  GameObject* siren = nullptr;  // the flashing lamps, inactive; switched on with the siren
  GameObject* cab = nullptr;    // the driver's eye point (a bus's driver view)
};

// Height of the ground under a vehicle at rest, in its own space (its origin is the
// centre of mass): the suspension's connection, minus its settled length and the wheel.
float GroundHeight(const VehicleTuning& tuning);

// Dresses `root` (a drivable vehicle, or a bare object for a parked display) as `kind`.
// A drivable vehicle's wheels go on its controller's wheel objects and spin and steer
// with them, and its lamps answer its pedals; a bare object gets wheels of its own.
BuiltModel AddVehicleModel(GameObject* root, ModelKind kind, Color body, Color trim, const VehicleTuning& tuning);

// What the bus driver sees of the cab from the driver view `view` (the eye point of the
// built model): the dashboard with its dials, the wheel and the windscreen's frame. On
// the view's own object, so it shows only while that view is on.
void AddBusCab(GameObject* view, const VehicleTuning& tuning);
// The housing of the bus's side mirror round the picture of the mirror view `view`,
// drawn with the vertical field of view `fov` (degrees).
void AddMirrorFrame(GameObject* view, float fov);

// A road traffic car of `size` (origin on the ground under it), its kind and colour
// picked by `index`.
void AddTrafficModel(GameObject* car, Vec3 size, size_t index);

}  // namespace kl::content
