#include "content/Traffic.h"

#include <iterator>

#include "content/Visuals.h"
#include "platform/engine/GameObject.h"
#include "platform/traffic/SmoothFollow.h"
#include "platform/traffic/TrafficSpawner.h"

namespace kl::content {
namespace {

constexpr Color kTrafficColours[] = {
    {0.8f, 0.75f, 0.2f, 1}, {0.25f, 0.45f, 0.75f, 1}, {0.85f, 0.85f, 0.85f, 1}, {0.55f, 0.2f, 0.2f, 1},
    {0.2f, 0.55f, 0.45f, 1},
};

}  // namespace

GameObject* BuildTrafficSpawner(GameObject* parent) {
  GameObject* spawner = GameObject::Create("Traffic Spawner", parent);
  spawner->AddComponent<SmoothFollow>();
  auto* traffic = spawner->AddComponent<TrafficSpawner>();
  // The levels are one long two-lane road: a car every 8 m or more keeps twenty of
  // them within reach ahead of the start point.
  traffic->maxCars = 20;
  traffic->spacing = 8;
  traffic->cruiseSpeed = 11;
  Vec3 size = traffic->carSize;
  traffic->dressCar = [size](GameObject& car, size_t index) {
    Color colour = kTrafficColours[index % std::size(kTrafficColours)];
    AddBoxVisual(&car, {size.x, size.y * 0.55f, size.z}, colour, {0, size.y * 0.3f, 0});
    AddBoxVisual(&car, {size.x * 0.9f, size.y * 0.45f, size.z * 0.5f}, colour, {0, size.y * 0.78f, -size.z * 0.05f});
  };
  return spawner;
}

}  // namespace kl::content
