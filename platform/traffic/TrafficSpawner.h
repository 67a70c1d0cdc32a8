#pragma once
// Road traffic around the player. Sits on the object with the SmoothFollow whose target
// is the player's vehicle, and keeps up to `maxCars` cars on the active level's roads
// (objects tagged "Road" with a BoxCollider) around that target:
//   - a car appears on a free lane spot between minSpawnDistance and spawnRadius;
//   - far from the target it is kinematic and glides along its lane at its cruising
//     speed, keeping its distance to the car ahead and turning around at road ends;
//   - within physicalRadius it becomes a real body, so a crash with the player is a
//     real collision; once crashed, physics alone moves it;
//   - beyond despawnRadius it is taken back and put down again ahead of the player.
// Cars are pooled and stay in the world, so once the pool is full a frame allocates
// nothing. Every random choice comes from kl::Random, so a seed repeats the traffic.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/traffic/TrafficRoad.h"

namespace kl {

class SmoothFollow;
class TrafficCar;

class TrafficSpawner : public Component {
 public:
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Designer-set.
  int maxCars = 20;
  float spawnRadius = 150;       // metres around the target where cars are put down
  float minSpawnDistance = 25;   // never nearer, so no car pops up beside the player
  float despawnRadius = 180;     // a car farther than this is taken back
  float physicalRadius = 20;     // a car nearer than this is a real body
  float cruiseSpeed = 10;        // m/s
  float speedVariation = 0.2f;   // each car cruises within this fraction of cruiseSpeed
  float spacing = 8;             // metres between cars put down in the same lane
  int spawnAttemptsPerFrame = 8; // random spots tried per frame
  Vec3 carSize{1.8f, 1.5f, 4.4f};
  float carMass = 1200;
  // Called once on each pooled car as it is made, to give it its looks.
  std::function<void(GameObject& car, size_t index)> dressCar;

  // The follow component's target, or nullptr: no target, no traffic.
  GameObject* target() const;
  // Reads the roads of the active level again (done at start, and while none are found).
  void RescanRoads();
  const std::vector<TrafficRoad>& roads() const { return roads_; }
  size_t activeCount() const;
  size_t poolSize() const { return pool_.size(); }
  // Cars on the road now, in pool order (tests and tools; allocates).
  std::vector<TrafficCar*> activeCars() const;
  GameObject* carHolder() const { return holder_.get(); }

 private:
  struct Spot {
    int road = 0;
    int dir = 1;
    float along = 0;
  };
  struct Reach {
    float from = 0, to = 0;
  };

  void UpdateReach(Vec3 centre);
  bool FindSpot(Vec3 centre, int& attempts, Spot& spot) const;
  bool LaneClear(const TrafficCar* self, int road, int dir, float along, Vec3 point) const;
  float GapAhead(const TrafficCar& car) const;
  void Place(TrafficCar& car, const Spot& spot);
  TrafficCar* CreateCar();
  void Park(TrafficCar& car);
  void UpdateBody(TrafficCar& car, float distance);
  void Drive(TrafficCar& car, float dt);
  void SnapToLane(TrafficCar& car);

  Ref<SmoothFollow> follow_;
  Ref<GameObject> holder_;
  std::vector<TrafficRoad> roads_;
  std::vector<Reach> reach_;  // per road, this frame
  float reachTotal_ = 0;
  std::vector<Ref<TrafficCar>> pool_;
  float rescanIn_ = 0;
};

}  // namespace kl
