/*
 * Assembles the object tree of a vehicle from one tuning: the root, two boxes of equal size and
 * centre, then the rigid body, the controller and the wheel objects. The wheels are handed to the
 * controller by index, so their order must match its own: front left, front right, rear left, rear
 * right.
 */
#include "platform/vehicle/VehicleBuilder.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace kl {

GameObject* BuildVehicle(std::string name, const VehicleTuning& tuning, GameObject* parent) {
  GameObject* root = GameObject::Create(std::move(name), parent);
  root->setTag("Car");

  GameObject* body = GameObject::Create("Body Collider", root);
  body->setTag("Body Collider");
  auto* solid = body->AddComponent<BoxCollider>();
  solid->setSize(tuning.bodySize);
  solid->setCenter(tuning.bodyCenter);

  GameObject* car = GameObject::Create("Car Collider", root);
  car->setTag("Car");
  auto* zone = car->AddComponent<BoxCollider>();
  zone->setSize(tuning.bodySize);
  zone->setCenter(tuning.bodyCenter);
  // As a trigger this box reports overlaps without blocking anything; the solid box does the
  // colliding.
  zone->setTrigger(true);

  root->AddComponent<Rigidbody>()->setMass(tuning.mass);
  auto* controller = root->AddComponent<VehicleController>();
  controller->tuning = tuning;
  const char* names[VehicleController::kWheels] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
  float x = tuning.wheelTrack * 0.5f;
  const Vec3 at[VehicleController::kWheels] = {{-x, 0, tuning.frontAxle}, {x, 0, tuning.frontAxle},
                                              {-x, 0, tuning.rearAxle}, {x, 0, tuning.rearAxle}};
  for (int i = 0; i < VehicleController::kWheels; ++i) {
    GameObject* wheel = GameObject::Create(names[i], root);
    // Each wheel starts one rest length below its mounting point: a connection height of 0.5 and a
    // rest length of 0.3 put it at 0.2. The controller overwrites this pose once it simulates the
    // wheels.
    wheel->transform().setLocalPosition(at[i] + Vec3{0, tuning.wheelConnectionHeight - tuning.suspensionRestLength, 0});
    controller->wheelModels[static_cast<size_t>(i)] = wheel;
  }
  return root;
}

}  // namespace kl
