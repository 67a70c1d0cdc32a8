#include "platform/traffic/TrafficSpawner.h"

#include <algorithm>
#include <cmath>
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
constexpr float kStill = 0.5f;       // m/s: slower than this counts as standing
constexpr float kYieldRadius = 14;
constexpr float kHoldHeight = 10;    // 1/s: how fast a cruising real body goes back to its lane's height
constexpr float kWreckBraking = 8;   // m/s²: a crashed car brakes as hard as its tyres allow

bool Alive(const TrafficCar* car) {
  return car && car->gameObject()->activeSelf() && !car->gameObject()->destroyPending();
}

// A box road as two lanes that turn round into each other at both ends.
void AddBoxLanes(const TrafficRoad& road, int index, std::vector<TrafficLane>& lanes) {
  const int first = static_cast<int>(lanes.size());
  for (int dir : {1, -1}) {
    TrafficLane lane;
    lane.road = index;
    lane.direction = dir;
    const float a = dir > 0 ? 0 : road.length, b = dir > 0 ? road.length : 0;
    lane.points = {road.LanePoint(a, dir), road.LanePoint(b, dir)};
    lane.s = {0, road.length};
    lane.next.push_back({dir > 0 ? first + 1 : first, 0, true});
    lanes.push_back(std::move(lane));
  }
}

}  // namespace

void TrafficSpawner::Start() {
  follow_ = GetComponent<SmoothFollow>();
  if (!follow_) LogWarning("Traffic spawner '" + gameObject()->name() + "' has no follow component; no traffic");
  // Beside the spawner, not under it: the spawner moves with its target, the cars must not.
  holder_ = GameObject::Create("Traffic Cars", gameObject()->parent());
  if (!networkSet_) RescanRoads();
}

GameObject* TrafficSpawner::target() const {
  SmoothFollow* follow = follow_.get();
  return follow ? follow->target() : nullptr;
}

void TrafficSpawner::SetLanes(std::vector<TrafficLane> lanes) {
  for (const auto& ref : pool_)
    if (TrafficCar* car = ref.get(); Alive(car)) Park(*car);
  lanes_ = std::move(lanes);
  roads_.clear();
  networkSet_ = true;
}

void TrafficSpawner::RescanRoads() {
  rescanIn_ = kRescanSeconds;
  if (networkSet_) return;
  roads_.clear();
  lanes_.clear();
  for (BoxCollider* box : Engine::Current().FindObjectsOfType<BoxCollider>()) {
    if (box->isTrigger() || !box->CompareTag(kRoadTag)) continue;
    if (auto road = TrafficRoad::FromCollider(*box)) {
      roads_.push_back(*road);
      AddBoxLanes(*road, static_cast<int>(roads_.size()) - 1, lanes_);
    }
  }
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

bool TrafficSpawner::InSight(Vec3 point) const {
  GameObject* t = target();
  if (!t) return false;
  Vec3 d = point - t->transform().position();
  d.y = 0;
  const float distance = Length(d);
  if (distance < minSpawnDistance) return true;
  Vec3 forward = t->transform().forward();
  forward.y = 0;
  // A wide cone ahead: what the chase camera shows.
  return distance < sightDistance && Dot(Normalize(forward), d) > distance * 0.2f;
}

void TrafficSpawner::Update() {
  std::erase_if(pool_, [](const Ref<TrafficCar>& c) { return !c; });  // destroyed with their holder
  GameObject* t = target();
  if (!t) return;
  if (lanes_.empty()) {
    rescanIn_ -= Time::deltaTime();
    if (rescanIn_ <= 0) RescanRoads();
    if (lanes_.empty()) return;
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
    const bool stuck = car->stopped_ > stuckSeconds && !InSight(car->transform().position());
    if (distance > despawnRadius || stuck) {
      // Without a free spot this frame it drives on (or stands) and tries again next
      // frame; it is parked only when no lane is in reach, since a parked car leaves the
      // road a car short until a spot is found.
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
  TakePoses();
  for (const auto& ref : pool_) {
    TrafficCar* car = ref.get();
    if (!Alive(car)) continue;
    if (!car->wrecked_) Drive(*car, dt);
    else if (car->physical()) Brake(*car, dt);
  }
}

void TrafficSpawner::OnDisable() {
  for (const auto& ref : pool_)
    if (TrafficCar* car = ref.get(); Alive(car)) Park(*car);
}

void TrafficSpawner::OnDestroy() {
  if (GameObject* holder = holder_.get()) Destroy(holder);
}

// The stretches of every lane (but turns) whose points lie within spawnRadius.
void TrafficSpawner::UpdateReach(Vec3 centre) {
  reach_.clear();
  reachTotal_ = 0;
  for (size_t l = 0; l < lanes_.size(); ++l) {
    const TrafficLane& lane = lanes_[l];
    if (lane.connector) continue;
    for (size_t i = 1; i < lane.points.size(); ++i) {
      // The part of the piece within the radius: |a + u t - centre| <= r is a quadratic in t.
      const Vec3 a = lane.points[i - 1];
      const float length = lane.s[i] - lane.s[i - 1];
      if (!(length > 0)) continue;
      const Vec3 u = (lane.points[i] - a) / length, d = a - centre;
      const float b = Dot(u, d);
      const float disc = b * b - (Dot(d, d) - spawnRadius * spawnRadius);
      if (disc < 0) continue;
      const float root = std::sqrt(disc);
      const float from = std::max(0.0f, -b - root), to = std::min(length, -b + root);
      if (!(to > from)) continue;
      reach_.push_back({static_cast<int>(l), lane.s[i - 1] + from, lane.s[i - 1] + to});
      reachTotal_ += to - from;
    }
  }
}
// Picks a point uniformly over the lanes within reach, then keeps it only if it is out
// of the player's sight and the lane there is free. Each attempt draws the same numbers
// whatever the outcome, so the sequence depends only on the seed and the scene.
bool TrafficSpawner::FindSpot(Vec3 centre, int& attempts, Spot& spot) const {
  while (attempts > 0) {
    --attempts;
    if (!(reachTotal_ > 0)) return false;
    float pick = Random::Range(0.0f, reachTotal_);
    size_t i = 0;
    while (i + 1 < reach_.size() && pick > reach_[i].to - reach_[i].from) {
      pick -= reach_[i].to - reach_[i].from;
      ++i;
    }
    const Piece& piece = reach_[i];
    const float along = std::min(piece.from + pick, piece.to);
    const Vec3 point = lanes_[static_cast<size_t>(piece.lane)].PointAt(along);
    const float distance = Distance(point, centre);
    if (distance < minSpawnDistance || distance > spawnRadius || InSight(point) || Kept(point)) continue;
    if (!LaneClear(nullptr, piece.lane, along, point)) continue;
    spot = {piece.lane, along};
    return true;
  }
  return false;
}

bool TrafficSpawner::LaneClear(const TrafficCar* self, int lane, float along, Vec3 point) const {
  float overlap = carSize.z + 1;
  for (const auto& ref : pool_) {
    const TrafficCar* other = ref.get();
    if (other == self || !Alive(other)) continue;
    if (other->lane_ == lane && !other->wrecked_) {
      if (std::abs(other->along_ - along) < spacing) return false;
    } else if (Distance(other->transform().position(), point) < overlap) {
      return false;
    }
  }
  return true;
}

void TrafficSpawner::TakePoses() {
  player_ = target();
  if (player_) playerAt_ = player_->transform().position();
  poses_.clear();
  for (const auto& ref : pool_) {
    const TrafficCar* car = ref.get();
    if (!Alive(car)) continue;
    const Transform& t = car->transform();
    poses_.push_back({car, t.position(), t.forward()});
  }
}

// What is ahead in the car's own path: any car going its way, and the player whatever
// way it faces, so a player who brakes or stops in a lane is queued behind, not rammed.
float TrafficSpawner::GapAhead(const TrafficCar& car) const {
  float best = std::numeric_limits<float>::infinity();
  const TrafficLane& lane = lanes_[static_cast<size_t>(car.lane_)];
  const Vec3 at = lane.PointAt(car.along_);
  const Vec3 forward = lane.ForwardAt(car.along_);
  const Vec3 right = Normalize(Cross(Vec3::Up(), forward));
  const float look = spacing * 3;
  for (const Pose& pose : poses_) {
    const TrafficCar* other = pose.car;
    if (other == &car || !Alive(other)) continue;  // parked earlier in this step
    const Vec3 v = pose.position - at;
    const float ahead = Dot(v, forward);
    if (ahead <= 0 || ahead > look || std::abs(v.y) > 3) continue;
    if (std::abs(Dot(v, right)) > carSize.x * 0.9f) continue;
    if (!other->wrecked_ && Dot(pose.forward, forward) < 0.3f) continue;  // crossing or oncoming
    best = std::min(best, ahead);
  }
  if (player_) {
    const Vec3 v = playerAt_ - at;
    const float ahead = Dot(v, forward);
    if (ahead > 0 && ahead < look && std::abs(Dot(v, right)) < carSize.x * 1.5f && std::abs(v.y) < 4)
      best = std::min(best, ahead);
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
  // As a real body it may spin but never roll or pitch: a box that tips rides up onto
  // the player's car it meets side on, or rolls over onto it.
  body->setMotionFactors({1, 1, 1}, {0, 1, 0});
  o->AddComponent<MinimapItem>()->icon = MinimapIcon::kTraffic;
  auto* car = o->AddComponent<TrafficCar>();
  car->body_ = body;
  if (dressCar) dressCar(*o, pool_.size());
  pool_.emplace_back(car);
  return car;
}

void TrafficSpawner::Enter(TrafficCar& car, int lane, float along) {
  const TrafficLane& l = lanes_[static_cast<size_t>(lane)];
  car.lane_ = lane;
  car.road_ = l.road;
  car.dir_ = l.direction;
  car.along_ = std::clamp(along, 0.0f, l.length());
}

void TrafficSpawner::Place(TrafficCar& car, const Spot& spot) {
  Enter(car, spot.lane, spot.along);
  car.wrecked_ = false;
  car.stopped_ = 0;
  float v = std::clamp(speedVariation, 0.0f, 1.0f);
  car.cruise_ = cruiseSpeed * Random::Range(1 - v, 1 + v);
  car.speed_ = car.cruise_;
  car.body_->setKinematic(true);
  Cruise(car, false);
  const TrafficLane& lane = lanes_[static_cast<size_t>(spot.lane)];
  Transform& t = car.transform();
  t.setPosition(lane.PointAt(car.along_));
  t.setRotation(Quat::LookRotation(lane.ForwardAt(car.along_)));
  if (!car.gameObject()->activeSelf()) car.gameObject()->SetActive(true);
}

void TrafficSpawner::Park(TrafficCar& car) {
  car.body_->setKinematic(true);
  Cruise(car, false);
  car.stopped_ = 0;
  car.gameObject()->SetActive(false);
}

// A real body that cruises is held on its lane by its velocity, with no gravity and no
// contact with the ground or anything else static: it meets only the player and other
// cars. Touching the road's triangles cost more than the rest of a car's step. Once it
// crashes, gravity and the ground take it again.
void TrafficSpawner::Cruise(TrafficCar& car, bool cruising) {
  car.body_->setUseGravity(!cruising);
  car.body_->setCollidesWithStatic(!cruising);
}

void TrafficSpawner::UpdateBody(TrafficCar& car, float distance) {
  Rigidbody* body = car.body_;
  if (car.wrecked_) {
    // Left to physics until it is far enough to take back (FixedUpdate brakes it).
    if (!body->collidesWithStatic()) Cruise(car, false);
    return;
  }
  if (body->isKinematic() && distance < physicalRadius) {
    Cruise(car, true);
    body->setKinematic(false);
    body->setVelocity(lanes_[static_cast<size_t>(car.lane_)].ForwardAt(car.along_) * car.speed_);
  } else if (!body->isKinematic() && distance > physicalRadius + kHysteresis) {
    SnapToLane(car);
    body->setKinematic(true);
    Cruise(car, false);
  }
}

void TrafficSpawner::SnapToLane(TrafficCar& car) {
  const TrafficLane& lane = lanes_[static_cast<size_t>(car.lane_)];
  car.along_ = lane.Project(car.transform().position());
  car.transform().setPosition(lane.PointAt(car.along_));
  car.transform().setRotation(Quat::LookRotation(lane.ForwardAt(car.along_)));
}

bool TrafficSpawner::Kept(Vec3 point) const {
  for (const KeepOut& k : keepOut) {
    Vec3 d = point - k.centre;
    d.y = 0;
    if (Length(d) < k.radius) return true;
  }
  return false;
}

void TrafficSpawner::TurnRound(TrafficCar& car) {
  const TrafficLane& lane = lanes_[static_cast<size_t>(car.lane_)];
  const Vec3 at = car.transform().position();
  if (car.body_->isKinematic() && !InSight(at) && ComeBackElsewhere(car)) return;
  for (const TrafficLane::Link& link : lane.next) {
    if (!link.turnRound || link.lane < 0 || static_cast<size_t>(link.lane) >= lanes_.size()) continue;
    Enter(car, link.lane, lanes_[static_cast<size_t>(link.lane)].Project(at));
    return;
  }
  if (!ComeBackElsewhere(car)) Park(car);
}

// Off the map and straight back on a free spot around the player, within the same step:
// taking the car back and leaving the spot to the next frame's search let a frame show
// one car fewer whenever that search came up empty. No spot: false, the car untouched.
bool TrafficSpawner::ComeBackElsewhere(TrafficCar& car) {
  if (!player_) return false;
  int attempts = spawnAttemptsPerFrame;
  Spot spot;
  if (!FindSpot(playerAt_, attempts, spot)) return false;
  Place(car, spot);
  for (Pose& pose : poses_)
    if (pose.car == &car) pose = {&car, car.transform().position(), car.transform().forward()};
  return true;
}

// A turn across the player's way is left for later: the car goes straight on.
bool TrafficSpawner::PlayerNear(Vec3 point) const {
  GameObject* player = target();
  return player && Distance(player->transform().position(), point) < kYieldRadius * 2.5f;
}

void TrafficSpawner::Onward(TrafficCar& car, float over) {
  const TrafficLane& lane = lanes_[static_cast<size_t>(car.lane_)];
  if (lane.next.empty()) {
    if (!ComeBackElsewhere(car)) Park(car);
    return;
  }
  const TrafficLane::Link& link =
      lane.next.size() == 1 ? lane.next.front()
                            : lane.next[static_cast<size_t>(Random::Range(0, static_cast<int>(lane.next.size())))];
  if (link.lane < 0 || static_cast<size_t>(link.lane) >= lanes_.size()) {
    Park(car);
    return;
  }
  if (link.turnRound) {
    // Out of sight the car drives off the map and comes back elsewhere; in sight (or with
    // nowhere free to come back to) it turns round at once rather than wait, so no queue
    // forms at a road's end.
    if (car.body_->isKinematic() && !InSight(car.transform().position()) && ComeBackElsewhere(car)) return;
    Enter(car, link.lane, link.along);
    return;
  }
  const TrafficLane& into = lanes_[static_cast<size_t>(link.lane)];
  // Joining a road: wait at the line while anything is near the way in.
  if (!into.connector || lane.connector) {
    Enter(car, link.lane, link.along + over);
    return;
  }
  const Vec3 way = into.points.empty() ? Vec3{} : into.points.back();
  bool clear = true;
  if (PlayerNear(way)) clear = false;
  for (const auto& ref : pool_) {
    const TrafficCar* other = ref.get();
    if (!clear || other == &car || !Alive(other)) continue;
    if (Distance(other->transform().position(), way) < kYieldRadius) clear = false;
  }
  if (!clear) {
    car.along_ = lane.length();
    car.speed_ = 0;
    return;
  }
  Enter(car, link.lane, over);
}

// A crashed car stands on its brakes rather than rolling on and shoving the player's car
// along; falling and spinning are left to physics.
void TrafficSpawner::Brake(TrafficCar& car, float dt) {
  Rigidbody* body = car.body_;
  Vec3 v = body->velocity();
  const Vec3 flat{v.x, 0, v.z};
  const float speed = Length(flat);
  if (!(speed > 0)) return;
  const float slower = std::max(0.0f, speed - kWreckBraking * dt);
  body->setVelocity(flat * (slower / speed) + Vec3{0, v.y, 0});
}

void TrafficSpawner::Drive(TrafficCar& car, float dt) {
  if (car.lane_ < 0 || static_cast<size_t>(car.lane_) >= lanes_.size()) {
    LogWarning("Traffic car on a lane that is gone; taken back");
    Park(car);
    return;
  }
  Rigidbody* body = car.body_;
  // Slow down smoothly from `spacing` behind what is ahead to a stop one car length back.
  float stop = carSize.z + 1;
  float room = spacing > stop ? (GapAhead(car) - stop) / (spacing - stop) : 1;
  car.speed_ = car.cruise_ * Clamp01(room);

  const TrafficLane* lane = &lanes_[static_cast<size_t>(car.lane_)];
  const float before = car.along_;
  float along = body->isKinematic() ? car.along_ + car.speed_ * dt : lane->Project(car.transform().position());
  // A side road: some cars take it, drawing once as they pass its turn-off.
  for (const TrafficLane::Exit& exit : lane->exits)
    if (exit.along > before && exit.along <= along && exit.lane >= 0 &&
        static_cast<size_t>(exit.lane) < lanes_.size() && Random::value() < turnChance && !PlayerNear(lane->PointAt(exit.along))) {
      Enter(car, exit.lane, along - exit.along);
      lane = &lanes_[static_cast<size_t>(car.lane_)];
      along = car.along_;
      break;
    }
  car.along_ = along;
  // Only a car driving into a kept area turns; one already in (its lane starts there)
  // drives out. A real body near the player cannot turn on the spot: it stops there
  // until the player has gone and it is kinematic again.
  const bool intoKept = !keepOut.empty() && Kept(lane->PointAt(along + carSize.z)) && !Kept(lane->PointAt(along));
  const bool roadEnds = along >= lane->length() && !lane->next.empty() && lane->next.front().turnRound;
  if (!body->isKinematic() && (intoKept || roadEnds)) {
    car.speed_ = 0;
  } else if (intoKept) {
    TurnRound(car);
    if (!car.gameObject()->activeSelf()) return;
    lane = &lanes_[static_cast<size_t>(car.lane_)];
  } else if (along >= lane->length()) {
    Onward(car, along - lane->length());
    if (!car.gameObject()->activeSelf()) return;
    lane = &lanes_[static_cast<size_t>(car.lane_)];
  }
  car.stopped_ = car.speed_ < kStill ? car.stopped_ + dt : 0;
  Vec3 forward = lane->ForwardAt(car.along_);
  if (body->isKinematic()) {
    body->MovePosition(lane->PointAt(car.along_));
    body->MoveRotation(Quat::LookRotation(forward));
    return;
  }
  // A real body keeps cruising: lane speed ahead, steered back toward the lane's middle
  // and its height (nothing static holds it up, see Cruise).
  Vec3 drift = car.transform().position() - lane->PointAt(car.along_);
  const Vec3 right = Normalize(Cross(Vec3::Up(), forward));
  float across = Dot(drift, right);
  Vec3 want = forward * car.speed_ - right * (across * 2);
  want.y = -drift.y * kHoldHeight;
  body->setVelocity(want);
  body->setAngularVelocity({});
}

}  // namespace kl
