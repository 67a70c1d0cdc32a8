#include "content/gameplay/Traffic.h"

#include "content/models/VehicleModel.h"
#include "platform/engine/GameObject.h"
#include "platform/traffic/SmoothFollow.h"
#include "platform/traffic/TrafficSpawner.h"

namespace kl::content {

GameObject* BuildTrafficSpawner(GameObject* parent) {
  GameObject* spawner = GameObject::Create("Traffic Spawner", parent);
  spawner->AddComponent<SmoothFollow>();
  auto* traffic = spawner->AddComponent<TrafficSpawner>();
  // Each level sets its own number of cars and their speed when it is switched on.
  traffic->maxCars = 20;
  traffic->spacing = 8;
  traffic->cruiseSpeed = 11;
  Vec3 size = traffic->carSize;
  traffic->dressCar = [size](GameObject& car, size_t index) {
    AddTrafficModel(&car, size, index);
  };
  return spawner;
}

}  // namespace kl::content
