#pragma once
// Road traffic around the player. Sits on the object with the SmoothFollow whose target
// is the player's vehicle, and keeps up to `maxCars` cars on the lanes of the active
// level around that target:
//   - the lanes are the level's road network (SetLanes); without one, every "Road" box
//     of the active level gives one lane each way that turns round at its ends;
//   - a car appears on a free lane spot between minSpawnDistance and spawnRadius, never
//     in sight ahead of the target;
//   - it follows its lane at its cruising speed, keeping its distance to whatever is
//     ahead of it (another car, the player), may turn off at a junction, and at the end
//     of its lane goes on into the next one; at a free end of the road it turns round,
//     or, out of the player's sight, leaves the map and comes back elsewhere;
//   - a car that has stood still too long out of sight is taken back, so nothing piles up;
//   - within physicalRadius it becomes a real body, so a crash with the player is a
//     real collision; once crashed, physics alone moves it, but it brakes to a stop and,
//     like every traffic car, never rolls or pitches, so it cannot climb onto or tip
//     over the player's car;
//   - beyond despawnRadius it is taken back and put down again around the player.
// Cars are pooled and stay in the world, so once the pool is full a frame allocates
// nothing. Every random choice comes from kl::Random, so a seed repeats the traffic.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/traffic/TrafficLane.h"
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
  float sightDistance = 90;      // nor this near in front of the player
  float despawnRadius = 180;     // a car farther than this is taken back
  float physicalRadius = 20;     // a car nearer than this is a real body
  float cruiseSpeed = 10;        // m/s
  float speedVariation = 0.2f;   // each car cruises within this fraction of cruiseSpeed
  float spacing = 8;             // metres kept to the car ahead
  float turnChance = 0.5f;       // of taking a side road at a junction
  float stuckSeconds = 6;        // standing still this long out of sight: taken back
  int spawnAttemptsPerFrame = 8; // random spots tried per frame
  Vec3 carSize{1.8f, 1.5f, 4.4f};
  float carMass = 1200;
  // Ground traffic keeps off (goal lots and what is around them): no car is put down
  // in one, and a car about to drive into one turns round into the lane back.
  struct KeepOut {
    Vec3 centre;
    float radius = 0;
  };
  std::vector<KeepOut> keepOut;
  // Called once on each pooled car as it is made, to give it its looks.
  std::function<void(GameObject& car, size_t index)> dressCar;

  // The level's network: replaces the lanes found from boxes, and takes back every car.
  void SetLanes(std::vector<TrafficLane> lanes);
  const std::vector<TrafficLane>& lanes() const { return lanes_; }
  // The follow component's target, or nullptr: no target, no traffic.
  GameObject* target() const;
  // Reads the "Road" boxes of the active level again, when no network was set (done at
  // start, and while none are found).
  void RescanRoads();
  const std::vector<TrafficRoad>& roads() const { return roads_; }
  size_t activeCount() const;
  size_t poolSize() const { return pool_.size(); }
  // Cars on the road now, in pool order (tests and tools; allocates).
  std::vector<TrafficCar*> activeCars() const;
  GameObject* carHolder() const { return holder_.get(); }
  // Whether a point on the ground is where the player would see a car appear.
  bool InSight(Vec3 point) const;

 private:
  struct Spot {
    int lane = 0;
    float along = 0;
  };
  struct Piece {
    int lane = 0;
    float from = 0, to = 0;  // along the lane
  };

  void UpdateReach(Vec3 centre);
  bool FindSpot(Vec3 centre, int& attempts, Spot& spot) const;
  bool LaneClear(const TrafficCar* self, int lane, float along, Vec3 point) const;
  float GapAhead(const TrafficCar& car) const;
  // Where each pooled car stands this fixed step, read once: kinematic moves land only
  // at the physics step, so the poses hold for the whole step, and GapAhead compares
  // every pair without walking each car's parents again.
  struct Pose {
    const TrafficCar* car = nullptr;
    Vec3 position;
    Vec3 forward;
  };
  void TakePoses();
  void Place(TrafficCar& car, const Spot& spot);
  void Enter(TrafficCar& car, int lane, float along);
  TrafficCar* CreateCar();
  void Park(TrafficCar& car);
  void UpdateBody(TrafficCar& car, float distance);
  void Cruise(TrafficCar& car, bool cruising);
  void Drive(TrafficCar& car, float dt);
  void Brake(TrafficCar& car, float dt);
  // At the end of its lane: on into the next, round at a free end, or off the map.
  void Onward(TrafficCar& car, float over);
  bool PlayerNear(Vec3 point) const;
  bool Kept(Vec3 point) const;
  // Turns the car round into the lane back where it stands, or takes it off the map.
  void TurnRound(TrafficCar& car);
  bool ComeBackElsewhere(TrafficCar& car);
  void SnapToLane(TrafficCar& car);

  Ref<SmoothFollow> follow_;
  Ref<GameObject> holder_;
  std::vector<TrafficRoad> roads_;
  std::vector<TrafficLane> lanes_;
  bool networkSet_ = false;
  std::vector<Piece> reach_;  // lane stretches within spawnRadius, this frame
  float reachTotal_ = 0;
  std::vector<Ref<TrafficCar>> pool_;
  std::vector<Pose> poses_;  // kept between steps, so a step allocates nothing
  GameObject* player_ = nullptr;  // the target, and where it stands, this fixed step
  Vec3 playerAt_;
  float rescanIn_ = 0;
};

}  // namespace kl
