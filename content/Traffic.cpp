#include "content/Traffic.h"

#include <memory>
#include <vector>

#include "content/kit/KitMesh.h"
#include "content/kit/Models.h"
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
  // The kit's car in one of six paints, each model built once.
  traffic->dressCar = [](GameObject& car, size_t index) {
    static std::vector<std::shared_ptr<const kit::Model>> models = [] {
      std::vector<std::shared_ptr<const kit::Model>> out;
      for (int v = 0; v < 6; ++v) out.push_back(std::make_shared<const kit::Model>(kit::Models::ParkedCar(v)));
      return out;
    }();
    kit::KitMesh::Add(&car, models[index % models.size()]);
  };
  return spawner;
}

}  // namespace kl::content
