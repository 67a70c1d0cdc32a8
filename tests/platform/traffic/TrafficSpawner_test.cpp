#include "platform/traffic/TrafficSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/SmoothFollow.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/platform/physics/TestAxes.h"

// Counts heap allocations made while a test asks for it, to hold the pool to its promise.
namespace {
thread_local bool g_counting = false;
thread_local long g_allocations = 0;
}  // namespace

namespace {
void* Allocate(std::size_t size) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(size ? size : 1);
}
}  // namespace

// Every plain form, so each allocation and its release go through the same pair.
void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace kl::test {
namespace {

// The spawner with its own hooks' allocations counted, inside real frames.
class CountedSpawner : public TrafficSpawner {
 public:
  void Update() override { Counted([this] { TrafficSpawner::Update(); }); }
  void FixedUpdate() override { Counted([this] { TrafficSpawner::FixedUpdate(); }); }
  bool counting = false;
  long allocations = 0;

 private:
  template <class F>
  void Counted(F&& f) {
    long before = g_allocations;
    g_counting = counting;
    f();
    g_counting = false;
    allocations += g_allocations - before;
  }
};

// A level-like scene at 50 Hz (one physics step a frame): roads as the level builder
// makes them, a target, and the spawner riding on its follow component.
class TrafficScene : public ::testing::Test {
 protected:
  TrafficScene() {
    Random::Seed(1);
    world.Install(engine);
  }
  GameObject* Road(Vec3 from, Vec3 to, float width = 14, const char* tag = "Road") {
    GameObject* road = GameObject::Create("Road");
    road->transform().setPosition((from + to) * 0.5f + Vec3{0, -0.25f, 0});
    road->transform().LookAt(to + Vec3{0, -0.25f, 0});
    road->AddComponent<BoxCollider>()->setSize({width, 0.5f, Distance(from, to)});
    road->setTag(tag);
    return road;
  }
  template <class Spawner = TrafficSpawner>
  Spawner* MakeSpawner(GameObject* followed) {
    GameObject* o = GameObject::Create("Traffic Spawner");
    o->AddComponent<SmoothFollow>()->setTarget(followed);
    return o->AddComponent<Spawner>();
  }
  GameObject* Marker(Vec3 at) {
    GameObject* o = GameObject::Create("Player");
    o->transform().setPosition(at);
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.02);
  }
  // What must hold after every frame, whatever the traffic does.
  void ExpectSound(const TrafficSpawner& spawner, Vec3 centre) {
    std::vector<TrafficCar*> cars = spawner.activeCars();
    ASSERT_LE(cars.size(), static_cast<size_t>(spawner.maxCars));
    for (TrafficCar* car : cars) {
      EXPECT_EQ(car->gameObject()->tag(), "Traffic");
      Vec3 p = car->transform().position();
      float d = Distance(p, centre);
      EXPECT_LE(d, spawner.despawnRadius + 1);
      if (car->wrecked()) continue;
      const TrafficLane& lane = spawner.lanes().at(static_cast<size_t>(car->lane()));
      EXPECT_GE(car->along(), 0);
      EXPECT_LE(car->along(), lane.length());
      if (d > spawner.physicalRadius + 5) {
        EXPECT_FALSE(car->physical()) << d;
      }
      if (d < spawner.physicalRadius) {
        EXPECT_TRUE(car->physical()) << d;
      }
      if (!car->physical()) {
        EXPECT_LT(Distance(p, lane.PointAt(car->along())), 1e-2f);
      }
      for (TrafficCar* other : cars) {
        if (other != car && !other->wrecked() && other->lane() == car->lane()) {
          EXPECT_GE(std::abs(other->along() - car->along()), spawner.carSize.z);
        }
      }
    }
  }

  Engine engine;
  PhysicsWorld world;
};

TEST_F(TrafficScene, FillsUpToMaxCarsOnTheLanesAroundTheTarget) {
  Road({0, 0, -300}, {0, 0, 300});
  GameObject* player = Marker({0, 0, 0});
  auto* spawner = MakeSpawner(player);
  spawner->maxCars = 12;
  Frames(1);
  ASSERT_EQ(spawner->roads().size(), 1u);
  for (TrafficCar* car : spawner->activeCars()) {
    float d = Distance(car->transform().position(), player->transform().position());
    EXPECT_GE(d, spawner->minSpawnDistance);
    EXPECT_LE(d, spawner->spawnRadius);
    Vec3 p = car->transform().position();
    EXPECT_NEAR(std::abs(p.x), 3.5f, 1e-3f);  // a quarter of the width: the lane's middle
    EXPECT_NEAR(p.y, 0, 1e-3f);               // on the road's surface
    EXPECT_NEAR(p.x, car->direction() > 0 ? 3.5f : -3.5f, 1e-3f);  // keeping right
  }
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    ExpectSound(*spawner, player->transform().position());
  }
  EXPECT_EQ(spawner->activeCount(), 12u);
  EXPECT_EQ(spawner->poolSize(), 12u);
  ASSERT_NE(spawner->carHolder(), nullptr);
  EXPECT_EQ(spawner->carHolder()->childCount(), 12u);
}

TEST_F(TrafficScene, NoTrafficWithoutARoadOrWithoutATarget) {
  struct Case {
    const char* what;
    bool road;
    const char* tag;
    bool trigger;
    bool target;
  };
  const Case cases[] = {
      {"no road", false, "Road", false, true},
      {"box not tagged Road", true, "Ground", false, true},
      {"road trigger", true, "Road", true, true},
      {"no target", true, "Road", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine local;
    PhysicsWorld physics;
    physics.Install(local);
    if (c.road) Road({0, 0, -300}, {0, 0, 300}, 14, c.tag)->GetComponent<BoxCollider>()->setTrigger(c.trigger);
    auto* spawner = MakeSpawner(c.target ? Marker({}) : nullptr);
    for (int i = 0; i < 100; ++i) local.Tick(0.02);
    EXPECT_EQ(spawner->poolSize(), 0u);
  }
}

TEST_F(TrafficScene, RoadAddedLaterIsFound) {
  auto* spawner = MakeSpawner(Marker({}));
  Frames(10);
  EXPECT_EQ(spawner->poolSize(), 0u);
  Road({0, 0, -300}, {0, 0, 300});
  Frames(60);  // looked for again about once a second
  EXPECT_EQ(spawner->activeCount(), 20u);
}

TEST_F(TrafficScene, CarsLeftFarBehindAreTakenBackAndPutDownAroundTheTarget) {
  Road({0, 0, -1000}, {0, 0, 1000});
  GameObject* player = Marker({0, 0, -500});
  auto* spawner = MakeSpawner(player);
  Frames(30);
  ASSERT_EQ(spawner->activeCount(), 20u);
  std::vector<TrafficCar*> before = spawner->activeCars();
  player->transform().setPosition({0, 0, 500});
  Frames(30);
  ExpectSound(*spawner, {0, 0, 500});
  EXPECT_EQ(spawner->activeCount(), 20u);
  EXPECT_EQ(spawner->activeCars(), before);  // the same pooled cars, moved
  for (TrafficCar* car : spawner->activeCars())
    EXPECT_LE(Distance(car->transform().position(), {0, 0, 500}), spawner->spawnRadius + 10);
}

TEST_F(TrafficScene, NoSpotLeftParksTheCarOffTheMap) {
  Road({0, 0, -300}, {0, 0, 300});
  GameObject* player = Marker({0, 0, 0});
  auto* spawner = MakeSpawner(player);
  GameObject::Create("Minimap")->AddComponent<Minimap>();
  Frames(30);
  ASSERT_EQ(Minimap::Instance()->items().size(), 20u);
  player->transform().setPosition({5000, 0, 0});  // far from every road
  Frames(2);
  EXPECT_EQ(spawner->activeCount(), 0u);
  EXPECT_TRUE(Minimap::Instance()->items().empty());
  player->transform().setPosition({0, 0, 0});
  Frames(30);
  EXPECT_EQ(spawner->activeCount(), 20u);
  EXPECT_EQ(spawner->poolSize(), 20u);
  EXPECT_EQ(Minimap::Instance()->items().size(), 20u);
}

using Snapshot = std::vector<std::tuple<int, int, float>>;

Snapshot RunWithSeed(uint64_t seed) {
  Random::Seed(seed);
  Engine engine;
  PhysicsWorld world;
  world.Install(engine);
  GameObject* road = GameObject::Create("Road");
  road->setTag("Road");
  road->transform().setPosition({0, -0.25f, 0});
  road->AddComponent<BoxCollider>()->setSize({14, 0.5f, 600});
  GameObject* player = GameObject::Create("Player");
  GameObject* o = GameObject::Create("Traffic Spawner");
  o->AddComponent<SmoothFollow>()->setTarget(player);
  auto* spawner = o->AddComponent<TrafficSpawner>();
  Snapshot out;
  for (int i = 0; i < 300; ++i) {
    player->transform().setPosition({0, 0, 0.2f * static_cast<float>(i)});
    engine.Tick(0.02);
  }
  for (TrafficCar* car : spawner->activeCars()) out.emplace_back(car->road(), car->direction(), car->along());
  return out;
}

TEST(TrafficSeed, SameSeedRepeatsTheTrafficExactly) {
  Snapshot a = RunWithSeed(42);
  ASSERT_EQ(a.size(), 20u);
  EXPECT_EQ(a, RunWithSeed(42));
  EXPECT_NE(a, RunWithSeed(43));
}

TEST_F(TrafficScene, KinematicFarAndARealBodyNearTheTarget) {
  Road({0, 0, -300}, {0, 0, 300});
  GameObject* player = Marker({0, 0, 0});  // on the centre line: both lanes pass it
  auto* spawner = MakeSpawner(player);
  bool sawPhysical = false, sawBackToKinematic = false;
  std::vector<TrafficCar*> wasPhysical;
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    ExpectSound(*spawner, {});
    for (TrafficCar* car : spawner->activeCars()) {
      if (car->physical()) {
        sawPhysical = true;
        EXPECT_NEAR(car->transform().position().y, 0, 0.05f);  // resting on the road, not sinking
        if (std::find(wasPhysical.begin(), wasPhysical.end(), car) == wasPhysical.end()) wasPhysical.push_back(car);
      } else if (std::find(wasPhysical.begin(), wasPhysical.end(), car) != wasPhysical.end()) {
        sawBackToKinematic = true;
      }
      EXPECT_FALSE(car->wrecked());  // nothing to hit here
    }
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_TRUE(sawPhysical);
  EXPECT_TRUE(sawBackToKinematic);
}

// Records what the player's vehicle ran into.
struct HitLog : Component {
  void OnCollisionEnter(const Collision& c) override { tags.push_back(c.tag()); }
  std::vector<std::string> tags;
};

TEST_F(TrafficScene, TrafficQueuesBehindAPlayerStandingInItsLane) {
  Road({0, 0, -300}, {0, 0, 300});
  GameObject* player = BuildVehicle("Player");
  player->transform().setPosition({3.5f, 0.6f, 0});  // parked in the lane heading +Z
  auto* hits = player->AddComponent<HitLog>();
  auto* spawner = MakeSpawner(player);
  Frames(1500);
  EXPECT_EQ(std::find(hits->tags.begin(), hits->tags.end(), "Traffic"), hits->tags.end());
  bool queued = false;
  for (TrafficCar* car : spawner->activeCars()) {
    EXPECT_FALSE(car->wrecked());
    float behind = -car->transform().position().z;
    if (car->direction() == 1 && behind > 0 && behind < spawner->spacing + 1) queued = true;
  }
  EXPECT_TRUE(queued);  // someone caught up and waits behind the player
}

TEST_F(TrafficScene, TrafficThatThePlayerRunsIntoIsARealCollision) {
  Road({0, 0, -300}, {0, 0, 300});
  // A player's body going the wrong way up the lane heading +Z, into the oncoming cars.
  GameObject* player = GameObject::Create("Player");
  player->transform().setPosition({3.5f, 1.0f, 60});
  player->AddComponent<BoxCollider>()->setSize({2, 1.5f, 4});
  auto* body = player->AddComponent<Rigidbody>();
  body->setMass(1200);
  body->setUseGravity(false);
  auto* hits = player->AddComponent<HitLog>();
  auto* spawner = MakeSpawner(player);
  TrafficCar* crashed = nullptr;
  for (int i = 0; i < 1500 && !crashed; ++i) {
    body->setVelocity({0, 0, -10});
    Frames(1);
    for (TrafficCar* car : spawner->activeCars())
      if (car->wrecked()) crashed = car;
  }
  ASSERT_NE(crashed, nullptr);
  EXPECT_TRUE(crashed->physical());
  EXPECT_NE(std::find(hits->tags.begin(), hits->tags.end(), "Traffic"), hits->tags.end());
  EXPECT_EQ(crashed->direction(), 1);
  // A wreck is left to physics: the spawner stops driving it.
  body->setKinematic(true);
  Frames(100);
  EXPECT_LT(Length(crashed->body()->velocity()), 3);
}

// The player's car driven across the road again and again, through the traffic, so it
// meets cars side on. A car it hits brakes to a stop and stays on its wheels: it neither
// rides up onto the player's car nor rolls over onto it.
TEST_F(TrafficScene, ACarThePlayerHitsStopsOnItsWheels) {
  Road({0, 0, -300}, {0, 0, 300});
  GameObject* cross = GameObject::Create("Cross Road");
  cross->transform().setPosition({0, -0.25f, 0});
  cross->AddComponent<BoxCollider>()->setSize({120, 0.5f, 14});
  GameObject* player = BuildVehicle("Player");
  TestAxes axes;
  player->GetComponent<VehicleController>()->setAxisReader(axes.Reader());
  auto* body = player->GetComponent<Rigidbody>();
  auto* spawner = MakeSpawner(player);
  std::vector<TrafficCar*> hit;
  for (int pass = 0; pass < 12 && hit.size() < 2; ++pass) {
    player->transform().setPosition({-40, 0.6f, 0});
    player->transform().setRotation(Quat::Euler({0, 90, 0}));
    body->setVelocity({});
    body->setAngularVelocity({});
    axes["Vertical"] = 0;
    Frames(37 * pass % 150);  // a different moment each time
    axes["Vertical"] = pass % 2 ? 1.0f : 0.6f;
    for (int i = 0; i < 300; ++i) {
      Frames(1);
      for (TrafficCar* car : spawner->activeCars()) {
        if (!car->wrecked() || !car->physical()) continue;
        if (std::find(hit.begin(), hit.end(), car) == hit.end()) hit.push_back(car);
        EXPECT_GT(car->transform().up().y, 0.98f) << car->gameObject()->name() << " tipped, pass " << pass << " frame " << i;
        EXPECT_LT(car->transform().position().y, 0.2f) << car->gameObject()->name() << " rode up, pass " << pass;
      }
      if (::testing::Test::HasFailure()) return;
    }
    axes["Vertical"] = 0;  // the player lets go; nothing shoves the cars it hit any more
    Frames(100);
    for (TrafficCar* car : hit) {
      if (!car->physical()) continue;
      EXPECT_LT(Length(car->body()->velocity()), 1) << car->gameObject()->name() << " still moving";
    }
  }
  EXPECT_FALSE(hit.empty()) << "the player never met a car";
}

TEST_F(TrafficScene, CarsTurnAroundAtTheEndsOfTheirRoad) {
  Road({0, 0, 0}, {0, 0, 60});
  auto* spawner = MakeSpawner(Marker({40, 0, 30}));  // beside the road, out of reach of the bodies
  spawner->maxCars = 1;
  spawner->minSpawnDistance = 0;
  Frames(1);
  ASSERT_EQ(spawner->activeCount(), 1u);
  TrafficCar* car = spawner->activeCars()[0];
  int turns = 0, dir = car->direction();
  for (int i = 0; i < 1000; ++i) {  // 20 s at about 10 m/s: two or three lengths of the road
    Frames(1);
    ExpectSound(*spawner, {40, 0, 30});
    if (car->direction() != dir) ++turns;
    dir = car->direction();
  }
  EXPECT_GE(turns, 2);
  EXPECT_EQ(spawner->activeCars(), std::vector<TrafficCar*>{car});
}

TEST_F(TrafficScene, FullPoolAllocatesNothingPerFrame) {
  Road({0, 0, -2000}, {0, 0, 2000});
  GameObject* player = Marker({0, 0, -1500});
  auto* spawner = MakeSpawner<CountedSpawner>(player);
  Frames(30);
  ASSERT_EQ(spawner->activeCount(), 20u);
  spawner->counting = true;
  // Driving at 30 m/s keeps cars being taken back and put down ahead.
  for (int i = 0; i < 500; ++i) {
    player->transform().setPosition({0, 0, -1500 + 0.6f * static_cast<float>(i)});
    Frames(1);
  }
  EXPECT_EQ(spawner->allocations, 0);
  EXPECT_EQ(spawner->activeCount(), 20u);
}

// A straight lane of two points, with its length filled in.
TrafficLane Straight(Vec3 from, Vec3 to, int road, int direction = 1) {
  TrafficLane lane;
  lane.points = {from, to};
  lane.s = {0, Distance(from, to)};
  lane.road = road;
  lane.direction = direction;
  return lane;
}

// A square block 200 m a side driven round clockwise, with a side lane off its first
// side that comes back onto the third: the level network in small.
std::vector<TrafficLane> Block() {
  std::vector<TrafficLane> lanes = {
      Straight({0, 0, 0}, {0, 0, 200}, 0), Straight({0, 0, 200}, {200, 0, 200}, 1),
      Straight({200, 0, 200}, {200, 0, 0}, 2), Straight({200, 0, 0}, {0, 0, 0}, 3),
      Straight({0, 0, 100}, {200, 0, 100}, 4)};
  for (int i = 0; i < 4; ++i) lanes[static_cast<size_t>(i)].next.push_back({(i + 1) % 4, 0, false});
  lanes[4].connector = true;
  lanes[4].next.push_back({2, 100, false});
  lanes[0].exits.push_back({100, 4});
  return lanes;
}

TEST_F(TrafficScene, CarsFollowTheNetworkRoundTheBlockAndTakeItsTurns) {
  GameObject* player = Marker({-60, 0, 100});
  auto* spawner = MakeSpawner(player);
  spawner->SetLanes(Block());
  spawner->maxCars = 8;
  spawner->spawnRadius = 400;
  spawner->despawnRadius = 500;
  std::vector<int> lanesSeen(5, 0);
  std::vector<TrafficCar*> before;
  for (int i = 0; i < 3000; ++i) {
    Frames(1);
    std::vector<TrafficCar*> now = spawner->activeCars();
    for (TrafficCar* car : now) {
      ++lanesSeen[static_cast<size_t>(car->lane())];
      // A car put down this frame is never where the player would see it appear.
      if (std::find(before.begin(), before.end(), car) == before.end()) {
        EXPECT_FALSE(spawner->InSight(car->transform().position())) << i;
      }
      if (!car->physical()) {
        const TrafficLane& lane = spawner->lanes()[static_cast<size_t>(car->lane())];
        EXPECT_LT(Distance(car->transform().position(), lane.PointAt(car->along())), 1e-2f);
      }
    }
    before = now;
  }
  for (size_t lane = 0; lane < lanesSeen.size(); ++lane) EXPECT_GT(lanesSeen[lane], 0) << "lane " << lane;
  EXPECT_EQ(spawner->activeCount(), 8u);
}

TEST_F(TrafficScene, NothingPilesUpAtAFreeEndOfTheRoad) {
  // One road that ends in the open, its two lanes turning round into each other, and
  // far more cars than fit: they keep moving, none queues at the end.
  std::vector<TrafficLane> lanes = {Straight({0, 0, 0}, {0, 0, 120}, 0, 1), Straight({-3.5f, 0, 120}, {-3.5f, 0, 0}, 0, -1)};
  lanes[0].next.push_back({1, 0, true});
  lanes[1].next.push_back({0, 0, true});
  GameObject* player = Marker({30, 0, 60});
  auto* spawner = MakeSpawner(player);
  spawner->SetLanes(lanes);
  spawner->maxCars = 20;
  float longestStop = 0;
  std::vector<float> stopped(64, 0);
  for (int i = 0; i < 2000; ++i) {
    Frames(1);
    std::vector<TrafficCar*> cars = spawner->activeCars();
    for (size_t k = 0; k < cars.size(); ++k) {
      stopped[k] = cars[k]->speed() < 0.5f ? stopped[k] + 0.02f : 0;
      longestStop = std::max(longestStop, stopped[k]);
    }
  }
  EXPECT_LT(longestStop, spawner->stuckSeconds + 1);
}

// Cars that reach a free end out of sight leave the map and come back elsewhere in the
// same step, or turn round when no spot is free: the road never shows a car fewer, even
// with one spot tried a frame.
TEST_F(TrafficScene, CarsLeavingTheMapComeBackWithoutAGap) {
  Road({0, 0, -120}, {0, 0, 120});
  GameObject* player = Marker({30, 0, 0});  // beside the road, facing along it: both ends out of sight
  auto* spawner = MakeSpawner(player);
  spawner->maxCars = 12;
  spawner->spawnAttemptsPerFrame = 1;
  Frames(600);
  ASSERT_EQ(spawner->activeCount(), 12u);
  int cameBack = 0;
  std::vector<Vec3> before;
  for (TrafficCar* car : spawner->activeCars()) before.push_back(car->transform().position());
  for (int i = 0; i < 1500; ++i) {
    Frames(1);
    ASSERT_EQ(spawner->activeCount(), 12u) << "frame " << i;
    std::vector<TrafficCar*> cars = spawner->activeCars();
    for (size_t k = 0; k < cars.size(); ++k) {
      const Vec3 at = cars[k]->transform().position();
      if (Distance(at, before[k]) > 20) ++cameBack;
      before[k] = at;
    }
  }
  EXPECT_GT(cameBack, 0);
}

}  // namespace
}  // namespace kl::test

