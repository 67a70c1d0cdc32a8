#pragma once
// Builds a drivable vehicle: a root tagged "Car" with its Rigidbody and controller; a
// solid "Body Collider" box tagged "Body Collider"; a "Car Collider" trigger box tagged
// "Car" that objectives and pickups see; and four wheel objects the controller places.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/vehicle/VehicleTuning.h"

namespace kl {

GameObject* BuildVehicle(std::string name, const VehicleTuning& tuning = {}, GameObject* parent = nullptr);

}  // namespace kl
