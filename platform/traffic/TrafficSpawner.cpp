#include "platform/traffic/TrafficSpawner.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/minimap/MinimapIcon.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/SmoothFollow.h"
#include "platform/traffic/TrafficCar.h"

namespace kl {
namespace {

// A real body switches back to kinematic only this far outside physicalRadius, so a
// car hovering at the boundary does not flip every frame.
constexpr float kHysteresis = 5;
constexpr float kRescanSeconds = 1;

bool Alive(const TrafficCar* car) {
  return car && car->gameObject()->activeSelf() && !car->gameObject()->destroyPending();
}

}  // namespace

void TrafficSpawner::Start() {
  follow_ = GetComponent<SmoothFollow>();
  if (!follow_) LogWarning("Traffic spawner '" + gameObject()->name() + "' has no follow component; no traffic");
  // Beside the spawner, not under it: the spawner moves with its target, the cars must not.
  holder_ = GameObject::Create("Traffic Cars", gameObject()->parent());
  RescanRoads();
}

GameObject* TrafficSpawner::target() const {
  SmoothFollow* follow = follow_.get();
  return follow ? follow->target() : nullptr;
}

void TrafficSpawner::RescanRoads() {
  roads_.clear();
  for (BoxCollider* box : Engine::Current().FindObjectsOfType<BoxCollider>()) {
    if (box->isTrigger() || !box->CompareTag(kRoadTag)) continue;
    if (auto road = TrafficRoad::FromCollider(*box)) roads_.push_back(*road);
  }
  reach_.assign(roads_.size(), Reach{});
  rescanIn_ = kRescanSeconds;
}

size_t TrafficSpawner::activeCount() const {
  return static_cast<size_t>(std::count_if(pool_.begin(), pool_.end(), [](const Ref<TrafficCar>& c) { return Alive(c.get()); }));
}

std::vector<TrafficCar*> TrafficSpawner::activeCars() const {
  std::vector<TrafficCar*> out;
  for (const auto& ref : pool_)
    if (TrafficCar* car = ref.get(); Alive(car)) out.push_back(car);
  return out;
}

void TrafficSpawner::Update() {
  std::erase_if(pool_, [](const Ref<TrafficCar>& c) { return !c; });  // destroyed with their holder
  GameObject* t = target();
  if (!t) return;
  if (roads_.empty()) {
    rescanIn_ -= Time::deltaTime();
    if (rescanIn_ <= 0) RescanRoads();
    if (roads_.empty()) return;
  }
  Vec3 centre = t->transform().position();
  UpdateReach(centre);
  int attempts = spawnAttemptsPerFrame;
  size_t limit = static_cast<size_t>(std::max(0, maxCars));
  Spot spot;
  for (size_t i = 0; i < pool_.size(); ++i) {
    TrafficCar* car = pool_[i].get();
    if (car->gameObject()->destroyPending()) continue;
    bool active = car->gameObject()->activeSelf();
    if (i >= limit) {
      if (active) Park(*car);
      continue;
    }
    if (!active) {
      if (FindSpot(centre, attempts, spot)) Place(*car, spot);
      continue;
    }
    float distance = Distance(car->transform().position(), centre);
    if (distance > despawnRadius) {
      // Without a free spot this frame it drives on and tries again next frame; it is
      // parked only when no road is in reach, since parking costs a trip out of the world.
      if (FindSpot(centre, attempts, spot)) Place(*car, spot);
      else if (!(reachTotal_ > 0)) Park(*car);
      continue;
    }
    UpdateBody(*car, distance);
  }
  while (pool_.size() < limit && FindSpot(centre, attempts, spot)) {
    if (TrafficCar* car = CreateCar()) Place(*car, spot);
  }
}

void TrafficSpawner::FixedUpdate() {
  float dt = Time::fixedDeltaTime();
  for (const auto& ref : pool_) {
    TrafficCar* car = ref.get();
    if (Alive(car) && !car->wrecked_) Drive(*car, dt);
  }
}

void TrafficSpawner::OnDisable() {
  for (const auto& ref : pool_)
    if (TrafficCar* car = ref.get(); Alive(car)) Park(*car);
}

void TrafficSpawner::OnDestroy() {
  if (GameObject* holder = holder_.get()) Destroy(holder);
}

void TrafficSpawner::UpdateReach(Vec3 centre) {
  reachTotal_ = 0;
  for (size_t i = 0; i < roads_.size(); ++i) {
    Reach& r = reach_[i];
    if (!roads_[i].Reach(centre, spawnRadius, r.from, r.to)) r = Reach{};
    reachTotal_ += r.to - r.from;
  }
}

// Picks a point uniformly over the lanes within reach, then keeps it only if it is not
// too near the target and the lane there is free. Each attempt draws the same numbers
// whatever the outcome, so the sequence depends only on the seed and the scene.
bool TrafficSpawner::FindSpot(Vec3 centre, int& attempts, Spot& spot) const {
  while (attempts > 0) {
    --attempts;
    if (!(reachTotal_ > 0)) return false;
    float pick = Random::Range(0.0f, reachTotal_);
    int dir = Random::Range(0, 2) == 0 ? 1 : -1;
    size_t road = 0;
    while (road + 1 < reach_.size() && pick > reach_[road].to - reach_[road].from) {
      pick -= reach_[road].to - reach_[road].from;
      ++road;
    }
    float along = std::min(reach_[road].from + pick, reach_[road].to);
    Vec3 point = roads_[road].LanePoint(along, dir);
    float distance = Distance(point, centre);
    if (distance < minSpawnDistance || distance > spawnRadius) continue;
    if (!LaneClear(nullptr, static_cast<int>(road), dir, along, point)) continue;
    spot = {static_cast<int>(road), dir, along};
    return true;
  }
  return false;
}

bool TrafficSpawner::LaneClear(const TrafficCar* self, int road, int dir, float along, Vec3 point) const {
  float overlap = carSize.z + 1;
  for (const auto& ref : pool_) {
    const TrafficCar* other = ref.get();
    if (other == self || !Alive(other)) continue;
    if (other->road_ == road && other->dir_ == dir && !other->wrecked_) {
      if (std::abs(other->along_ - along) < spacing) return false;
    } else if (Distance(other->transform().position(), point) < overlap) {
      return false;
    }
  }
  return true;
}

float TrafficSpawner::GapAhead(const TrafficCar& car) const {
  float best = std::numeric_limits<float>::infinity();
  for (const auto& ref : pool_) {
    const TrafficCar* other = ref.get();
    if (other == &car || !Alive(other) || other->road_ != car.road_ || other->dir_ != car.dir_) continue;
    float gap = (other->along_ - car.along_) * static_cast<float>(car.dir_);
    if (gap > 0 && gap < best) best = gap;
  }
  // Traffic keeps its distance from the player too: a player who brakes or stops in a
  // lane is queued behind, not rammed from behind over and over.
  if (GameObject* player = target()) {
    const TrafficRoad& road = roads_[static_cast<size_t>(car.road_)];
    Vec3 p = player->transform().position();
    float along = road.Along(p);
    float across = std::abs(Dot(p - road.LanePoint(along, car.dir_), road.right));
    if (across < carSize.x * 1.5f && std::abs(Dot(p - road.start, road.up)) < 4) {
      float gap = (along - car.along_) * static_cast<float>(car.dir_);
      if (gap > 0 && gap < best) best = gap;
    }
  }
  return best;
}

TrafficCar* TrafficSpawner::CreateCar() {
  GameObject* holder = holder_.get();
  if (!holder) return nullptr;
  GameObject* o = GameObject::Create("Traffic Car " + std::to_string(pool_.size() + 1), holder);
  // Built inactive, so the body enters the world once, kinematic, where Place puts it.
  o->SetActive(false);
  o->setTag(std::string(kTrafficTag));
  auto* box = o->AddComponent<BoxCollider>();
  box->setSize(carSize);
  box->setCenter({0, carSize.y * 0.5f, 0});
  auto* body = o->AddComponent<Rigidbody>();
  body->setMass(carMass);
  body->setKinematic(true);
  o->AddComponent<MinimapItem>()->icon = MinimapIcon::kTraffic;
  auto* car = o->AddComponent<TrafficCar>();
  car->body_ = body;
  if (dressCar) dressCar(*o, pool_.size());
  pool_.emplace_back(car);
  return car;
}

void TrafficSpawner::Place(TrafficCar& car, const Spot& spot) {
  car.road_ = spot.road;
  car.dir_ = spot.dir;
  car.along_ = spot.along;
  car.wrecked_ = false;
  float v = std::clamp(speedVariation, 0.0f, 1.0f);
  car.cruise_ = cruiseSpeed * Random::Range(1 - v, 1 + v);
  car.speed_ = car.cruise_;
  car.body_->setKinematic(true);
  const TrafficRoad& road = roads_[static_cast<size_t>(spot.road)];
  Transform& t = car.transform();
  t.setPosition(road.LanePoint(spot.along, spot.dir));
  t.setRotation(Quat::LookRotation(road.LaneForward(spot.dir), road.up));
  if (!car.gameObject()->activeSelf()) car.gameObject()->SetActive(true);
}

void TrafficSpawner::Park(TrafficCar& car) {
  car.body_->setKinematic(true);
  car.gameObject()->SetActive(false);
}

void TrafficSpawner::UpdateBody(TrafficCar& car, float distance) {
  Rigidbody* body = car.body_;
  if (car.wrecked_) return;  // left to physics until it is far enough to take back
  if (body->isKinematic() && distance < physicalRadius) {
    body->setKinematic(false);
    body->setVelocity(roads_[static_cast<size_t>(car.road_)].LaneForward(car.dir_) * car.speed_);
  } else if (!body->isKinematic() && distance > physicalRadius + kHysteresis) {
    SnapToLane(car);
    body->setKinematic(true);
  }
}

void TrafficSpawner::SnapToLane(TrafficCar& car) {
  const TrafficRoad& road = roads_[static_cast<size_t>(car.road_)];
  car.along_ = std::clamp(road.Along(car.transform().position()), 0.0f, road.length);
  car.transform().setPosition(road.LanePoint(car.along_, car.dir_));
  car.transform().setRotation(Quat::LookRotation(road.LaneForward(car.dir_), road.up));
}

void TrafficSpawner::Drive(TrafficCar& car, float dt) {
  if (car.road_ < 0 || static_cast<size_t>(car.road_) >= roads_.size()) {
    LogWarning("Traffic car on a road that is gone; taken back");
    Park(car);
    return;
  }
  const TrafficRoad& road = roads_[static_cast<size_t>(car.road_)];
  Rigidbody* body = car.body_;
  // Slow down smoothly from `spacing` behind the car ahead to a stop one car length back.
  float stop = carSize.z + 1;
  float room = spacing > stop ? (GapAhead(car) - stop) / (spacing - stop) : 1;
  car.speed_ = car.cruise_ * Clamp01(room);

  float along = body->isKinematic() ? car.along_ + static_cast<float>(car.dir_) * car.speed_ * dt
                                    : road.Along(car.transform().position());
  if (along < 0 || along > road.length) {
    // Turn around into the other lane, once the end of that lane is free.
    float end = along < 0 ? 0 : road.length;
    car.along_ = end;
    car.speed_ = 0;
    Vec3 point = road.LanePoint(end, -car.dir_);
    if (!LaneClear(&car, car.road_, -car.dir_, end, point)) return;
    car.dir_ = -car.dir_;
    car.transform().setPosition(point);
    car.transform().setRotation(Quat::LookRotation(road.LaneForward(car.dir_), road.up));
    body->setVelocity({});
    return;
  }
  car.along_ = along;
  Vec3 forward = road.LaneForward(car.dir_);
  if (body->isKinematic()) {
    body->MovePosition(road.LanePoint(along, car.dir_));
    body->MoveRotation(Quat::LookRotation(forward, road.up));
    return;
  }
  // A real body keeps cruising: lane speed ahead, steered back toward the lane's middle,
  // while gravity and the road keep it down.
  Vec3 drift = car.transform().position() - road.LanePoint(along, car.dir_);
  float across = Dot(drift, road.right);
  Vec3 want = forward * car.speed_ - road.right * (across * 2);
  Vec3 v = body->velocity();
  float vertical = Dot(v, road.up);
  body->setVelocity(want + road.up * vertical);
  body->setAngularVelocity({});
}

}  // namespace kl
