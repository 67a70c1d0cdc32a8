#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/gameplay/GamePlayScene.h"
#include "content/LevelBuilder.h"
#include "content/kit/RoadPath.h"
#include "content/scenes/Scenes.h"
#include "game/level/FailCause.h"
#include "game/level/GameManager.h"
#include "game/level/ProgressBar.h"
#include "game/level/vehicles/LiftGate.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/input/InputState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/SteeringFlags.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/game/level/EventRecorder.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

Vec2 Flat(Vec3 v) { return {v.x, v.z}; }
float Length2(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Plays a level of the real "Game Play" scene with nothing but the axes a player
// would press: it steers the vehicle along the level's roads, stops it on a goal at
// the end of the road, then walks the firefighter and aims the hose.
class LevelRun : public test::SceneTest, public ::testing::WithParamInterface<int> {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr float kTime = 200;  // seconds on the clock of every run

  LevelRun() {
    Analytics::SetSink(std::make_unique<test::EventRecorder>(events));
    SteeringFlags::ChangeController(0);
    RegisterScenes(engine, {});
  }
  ~LevelRun() override {
    InputState::Main().ClearAxisOverrides();
    Time::setTimeScale(1);
    Analytics::Close();
  }

  void Load(int level, bool traffic = false) {
    Random::Seed(static_cast<unsigned>(level));  // the same traffic whatever ran before
    PlayerPrefs::SetInt("Level", level);
    PlayerPrefs::SetInt("Vehicle", vehicle);
    engine.LoadSceneImmediately(kGamePlayScene);
    manager = FindObjectOfType<GameManager>();
    // These runs drive carefully to prove the layout, slower than the limits (set from
    // the driving bot's times) ask: the clock is no part of what they check.
    manager->totalTime = manager->levelClearTime = kTime;
    data = &ShippedLevels().at(static_cast<size_t>(level) - 1);
    spawner = nullptr;
    if (GameObject* o = manager->tafficSpawner.get()) {
      if (traffic) spawner = o->GetComponent<TrafficSpawner>();
      else o->SetActive(false);  // the layout runs prove the roads alone
    }
    // Keep to the right-hand lane, as the traffic does; a goal lies on its lot past
    // the road's end.
    route = LevelRoute(*data);
    if (const VolumeData* goal = Goal()) route.push_back(Flat(goal->position));
  }
  const VolumeData* Goal() {
    if (data->handOver) return &data->handOver->characterPoint;
    for (const TaskData& t : data->tasks)
      if (t.type == "parking") {
        parkingGoal = {t.position, t.size, t.heading};
        return &parkingGoal;
      }
    return nullptr;
  }
  void Axes(float horizontal, float vertical) {
    InputState::Main().SetAxisOverride("Horizontal", horizontal);
    InputState::Main().SetAxisOverride("Vertical", vertical);
  }
  void Frame() {
    engine.Tick(kFrame);
    slowest = std::min(slowest, Time::timeScale());
    if (spawner) {
      busiest = std::max(busiest, spawner->activeCount());
      for (TrafficCar* car : spawner->activeCars()) ways |= car->direction() > 0 ? 1 : 2;
    }
    ++frames;
  }
  bool Ended() { return Active("Canvas/Level Complete") || Active("Canvas/Level Failed"); }

  // The turn the route makes over the `ahead` metres after route[from], in radians.
  float TurnAhead(size_t from, float ahead) const {
    if (from + 1 >= route.size()) return 0;
    Vec2 d0{route[from + 1].x - route[from].x, route[from + 1].y - route[from].y};
    float gone = 0, most = 0;
    for (size_t i = from + 1; i + 1 < route.size() && gone < ahead; ++i) {
      Vec2 d{route[i + 1].x - route[i].x, route[i + 1].y - route[i].y};
      gone += Length2(d);
      float a = std::fabs(std::atan2(d0.x * d.y - d0.y * d.x, d0.x * d.x + d0.y * d.y));
      most = std::max(most, a);
    }
    return most;
  }

  // How fast a careful driver may go with traffic ahead in its way: room to stop behind it.
  float TrafficLimit(Vec3 at, Vec3 forward) const {
    if (!spawner) return 1e9f;
    Vec3 right = Normalize(Cross(Vec3::Up(), forward));
    float limit = 1e9f;
    for (TrafficCar* car : spawner->activeCars()) {
      Vec3 v = car->transform().position() - at;
      float ahead = Dot(v, forward), across = std::fabs(Dot(v, right));
      if (ahead > 0 && ahead < 35 && across < 2.8f) limit = std::min(limit, std::max(0.0f, (ahead - 10) * 2.0f));
    }
    return limit;
  }

  // One frame of driving along the route; true once its last point is reached.
  bool DriveStep(size_t& next, bool stopAtEnd) {
    GameObject* car = manager->vehicle.get();
    auto* controller = car->GetComponent<VehicleController>();
    Vec2 at = Flat(car->transform().position());
    Vec2 forward = Flat(car->transform().forward());
    auto away = [&](size_t i) { return Length2({route[i].x - at.x, route[i].y - at.y}); };
    // Aim at the first point a few metres on, along the lane (pure pursuit).
    auto behind = [&](size_t i) {
      return (route[i].x - at.x) * forward.x + (route[i].y - at.y) * forward.y < 0 && away(i) < 25;
    };
    while (next + 1 < route.size() && (away(next) < 7 || behind(next))) ++next;
    Vec2 to{route[next].x - at.x, route[next].y - at.y};
    float distance = Length2(to);
    bool last = next + 1 == route.size();
    if (last && distance < 2.5f) return true;
    // Signed angle from forward to the target: positive steers toward +x.
    float angle = std::atan2(forward.y * to.x - forward.x * to.y, forward.x * to.x + forward.y * to.y);
    float steer = std::clamp(angle * 2.0f, -1.0f, 1.0f);
    float want = 45;  // km/h
    float turn = TurnAhead(next, 30);
    if (turn > 0.3f) want = 30;
    if (turn > 0.9f) want = 22;
    if (last && stopAtEnd) want = std::min(want, distance * 2.5f);
    if (std::fabs(angle) > 0.6f) want = std::min(want, 18.0f);
    want = std::min(want, TrafficLimit(car->transform().position(), car->transform().forward()));
    float speed = controller->speedKmh();
    float pedal = speed < want - 3 ? 1.0f : speed > want + 5 ? -1.0f : 0.0f;
    if (speed < 1 && pedal < 0) pedal = 0;  // never reverse
    Axes(steer, pedal);
    return false;
  }

  // Walks the firefighter or sweeps the hose's aim onto `target` along two axes.
  void Toward(Vec3 at, Vec3 target, Vec3 right, Vec3 up) {
    Vec3 d = target - at;
    d.y = 0;
    float h = Dot(d, right), v = Dot(d, up);
    float len = std::sqrt(h * h + v * v);
    if (len < 0.2f) {
      Axes(0, 0);
      return;
    }
    Axes(h / len, v / len);
  }

  void Play(int n, bool traffic);

  void RunUntil(double seconds, const std::function<bool()>& done) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) Frame();
  }

  std::vector<std::string> events;
  GameManager* manager = nullptr;
  const LevelData* data = nullptr;
  std::vector<Vec2> route;
  TrafficSpawner* spawner = nullptr;
  VolumeData parkingGoal;
  float slowest = 1;
  size_t busiest = 0;  // most traffic cars about at once
  int ways = 0;        // 1: traffic seen going along its road, 2: coming back
  int frames = 0;
  int vehicle = 1;  // of the line-up, driven in every run
};

// Drives level n to its end; with traffic the player follows it like a careful driver.
void LevelRun::Play(int n, bool traffic) {
  Load(n, traffic);
  ASSERT_NE(manager, nullptr);
  if (traffic && data->traffic.cars == 0) GTEST_SKIP() << "no traffic in this level";
  const bool goalAtEnd = data->endsThroughProgressBar() || data->handOver.has_value();
  Frame();

  size_t next = 0;
  bool arrived = false;
  GameObject* car = manager->vehicle.get();
  auto* body = car->GetComponent<Rigidbody>();
  const double limit = kTime;
  RunUntil(limit, [&] {
    if (Ended() || body->isKinematic()) return true;
    arrived = DriveStep(next, goalAtEnd);
    if (arrived && goalAtEnd) Axes(0, -1);  // hold it on the spot
    return false;
  });
  if (data->handOver) {
    ASSERT_TRUE(body->isKinematic()) << "level " << n << ": never reached the character point";
    GameObject* walker = engine.FindPath(("Levels/Level " + std::to_string(n) + "/Hand Over/Fire Fighter/Character").c_str());
    ASSERT_NE(walker, nullptr);
    Vec3 goal = data->handOver->finish ? data->handOver->finish->position : *data->handOver->waterPoint;
    // The arrows walk relative to the on-foot camera.
    GameObject* view = engine.FindPath(("Levels/Level " + std::to_string(n) + "/Hand Over/Character Camera").c_str());
    ASSERT_NE(view, nullptr);
    RunUntil(40, [&] {
      if (Ended() || !walker->activeInHierarchy()) return true;
      Vec3 ahead = view->transform().forward();
      ahead.y = 0;
      ahead = Normalize(ahead);
      Toward(walker->transform().position(), goal, Cross(Vec3::Up(), ahead), ahead);
      return false;
    });
    if (data->handOver->fire) {
      GameObject* aim = engine.FindPath(("Levels/Level " + std::to_string(n) + "/Hand Over/Water Player/Aim").c_str());
      ASSERT_NE(aim, nullptr);
      ASSERT_TRUE(aim->activeInHierarchy()) << "level " << n << ": never took the hose";
      Vec3 fire = data->handOver->fire->position;
      RunUntil(40, [&] {
        if (Ended()) return true;
        Toward(aim->transform().position(), fire, aim->transform().right(), aim->transform().up());
        return false;
      });
    }
  } else if (data->endsThroughProgressBar()) {
    Axes(0, 0);
    RunUntil(10, [&] { return Ended(); });
  }
  InputState::Main().ClearAxisOverrides();

  EXPECT_TRUE(Active("Canvas/Level Complete")) << "level " << n << " after " << frames << " frames, health "
                                               << manager->health << ", time left " << manager->totalTime;
  EXPECT_FALSE(Active("Canvas/Level Failed")) << "level " << n << ": " << manager->failReason << " at "
                                             << Flat(manager->vehicle->transform().position()).x << ", "
                                             << Flat(manager->vehicle->transform().position()).y;
  EXPECT_GT(manager->health, 0) << "level " << n;
  EXPECT_GT(manager->totalTime, 0) << "level " << n;
  if (traffic) {
    // The run met the level's traffic, and no more of it than the level asks for.
    EXPECT_GT(busiest, 0u) << "level " << n;
    EXPECT_LE(busiest, static_cast<size_t>(data->traffic.cars)) << "level " << n;
    EXPECT_EQ(ways, 3) << "level " << n << ": traffic drives its lanes both ways";
    return;  // the rest is the level's own rules, checked without traffic
  }
  if (!data->slowMotion.empty()) {
    EXPECT_LE(slowest, 0.1f) << "level " << n << ": no slow motion";
    EXPECT_EQ(Time::timeScale(), 1) << "level " << n;
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f) << "level " << n;
  }
  if (data->endsThroughProgressBar()) {
    // Ended by its bar: the manager's completion never ran.
    EXPECT_FALSE(manager->LevelComplete) << "level " << n;
    EXPECT_LT(manager->completedTasks, manager->totalTasks) << "level " << n;
  } else {
    EXPECT_TRUE(manager->LevelComplete) << "level " << n;
    EXPECT_EQ(events.back(), "Level " + std::to_string(n) + " Complete");
  }
}

TEST_P(LevelRun, CanBeCompletedWithTheControls) { Play(GetParam(), false); }

// Every level again with its traffic on: a careful player, who keeps its distance to
// the car ahead, still finishes; the traffic never blocks the way for good.
class LevelWithTraffic : public LevelRun {};
TEST_P(LevelWithTraffic, TrafficDoesNotBlockTheRoute) { Play(GetParam(), true); }

// Drives at `target` (on the level's ground) until the level ends or `seconds` pass.
class LevelMishap : public LevelRun {
 protected:
  const HazardData* FirstHazard(const char* type) const {
    for (const HazardData& h : data->hazards)
      if (h.type == type) return &h;
    return nullptr;
  }
  void DriveAt(Vec3 target, double seconds, const std::function<bool()>& done, std::vector<Vec2> via = {}) {
    route = std::move(via);
    route.push_back(Flat(target));
    size_t next = 0;
    RunUntil(seconds, [&] {
      DriveStep(next, false);
      return done();
    });
  }
};

TEST_F(LevelMishap, DrivingIntoTheRiverFailsTheLevel) {
  Load(6);
  const HazardData* river = FirstHazard("fatal");
  ASSERT_NE(river, nullptr);
  Frame();
  DriveAt(river->volume.position, 30, [&] { return Ended(); });
  EXPECT_TRUE(manager->GameOver);
  EXPECT_TRUE(Active("Canvas/Level Failed"));
  EXPECT_EQ(events.back(), "Level 6 Failed");
}

// Level 1's side street to the right ends in open grass: a vehicle driven on past the
// road's end fails the level there, and the panel says why.
TEST_F(LevelMishap, DrivingOffTheRoadOntoTheGrassFailsTheLevel) {
  Load(1);
  Frame();
  DriveAt({110, 0, 62}, 40, [&] { return Ended(); }, {{3.5f, 40}, {3.5f, 56}, {12, 62}, {60, 62}});
  EXPECT_TRUE(Active("Canvas/Level Failed"));
  EXPECT_EQ(manager->failReason, FailCause::kLeftRoad);
  EXPECT_GT(manager->vehicle->transform().position().x, 70) << "failed before it left the road";
}

// Level 9's first straight is fenced past its verge: a driver who runs wide scrapes
// along the fence, which costs one health however long the scrape, and drives on.
TEST_F(LevelMishap, ScrapingAlongAFenceCostsOneHealthAndNotTheLevel) {
  Load(9);
  Frame();
  const int full = manager->health;
  const RoadData& road = data->roads[0];
  const Vec2 a = road.points[0], d = kit::Normalize2(road.points[1] - road.points[0]);
  const Vec2 right{d.y, -d.x};
  auto beside = [&](float s, float across) { return a + d * s + right * across; };
  // Onto the verge, then a long way along the fence's line with the body's side on it.
  const float fenceSide = road.width * 0.5f + road.shoulder;
  const Vec2 end = beside(95, fenceSide + 0.6f);
  DriveAt({end.x, 0, end.y}, 12, [&] { return Ended() || Length2(Flat(manager->vehicle->transform().position()) - end) < 8; },
          {beside(20, 3.5f), beside(35, fenceSide - 0.5f), beside(50, fenceSide + 0.6f)});
  EXPECT_FALSE(Ended()) << manager->failReason;
  EXPECT_EQ(manager->health, full - 1);
}

TEST_F(LevelMishap, RammingACrateCostsHealth) {
  Load(4);
  const HazardData* crate = FirstHazard("obstacle");
  ASSERT_NE(crate, nullptr);
  Frame();
  const int full = manager->health;
  DriveAt(crate->volume.position, 20, [&] { return manager->health < full; });
  EXPECT_EQ(manager->health, full - 1);
  EXPECT_EQ(engine.FindPath("Canvas/HUD/Health")->GetComponent<Text>()->text(), std::to_string(full - 1));
}

// A level's traffic finds room to come on out of the player's sight, both while the
// player waits at the start and later on (level 3, a small block, once showed none).
class StandingStill : public LevelRun {};
TEST_P(StandingStill, TheLevelShowsItsTraffic) {
  Load(GetParam(), true);
  ASSERT_NE(spawner, nullptr);
  if (data->traffic.cars == 0) GTEST_SKIP() << "no traffic in this level";
  Frame();
  RunUntil(10, [] { return false; });
  EXPECT_GT(spawner->activeCount(), 0u) << "level " << GetParam() << " at 10 s";
  RunUntil(30, [] { return false; });
  EXPECT_GT(spawner->activeCount(), 0u) << "level " << GetParam() << " at 40 s";
}

// The levels where a vehicle's special matters, driven with that vehicle.
class LevelSpecial : public LevelRun {};

// Level 7's bay has bollards close at its entrance: the bus, the widest of the line-up,
// threads them along the lane and parks.
TEST_F(LevelSpecial, TheBusThreadsTheBollardsIntoLevelSevensBay) {
  vehicle = 5;
  Play(7, false);
}

// Level 3's yard gate opens to a forklift's fork: it lifts the gate, cuts the corner
// through the yard and parks well before it would have by the road.
TEST_F(LevelSpecial, AForkliftLiftsLevelThreesYardGateAndCutsTheCorner) {
  vehicle = 6;
  Play(3, false);
  ASSERT_TRUE(Active("Canvas/Level Complete"));
  const int byRoad = frames;

  frames = 0;
  Load(3);
  ASSERT_EQ(data->liftGates.size(), 1u);
  ASSERT_EQ(data->yards.size(), 1u);
  const YardData& yard = data->yards[0];
  const LiftGateData& gate = data->liftGates[0];
  Vec2 along{yard.to.x - yard.from.x, yard.to.y - yard.from.y};
  along = along * (1 / Length2(along));
  auto onYard = [&](float metres) { return Vec2{gate.position.x + along.x * metres, gate.position.z + along.y * metres}; };
  // Down the road to the yard's mouth, then up to the gate with the fork low.
  std::vector<Vec2> road;
  for (Vec2 p : route) {
    if (p.x > yard.from.x - 4) break;
    road.push_back(p);
  }
  road.push_back(onYard(-8));
  road.push_back(onYard(-4));
  route = road;
  Frame();
  GameObject* car = manager->vehicle.get();
  auto* controller = car->GetComponent<VehicleController>();
  size_t next = 0;
  RunUntil(30, [&] { return DriveStep(next, false); });
  // Slow to walking pace for the last metres, until the tines are under the gate's ledge.
  RunUntil(10, [&] {
    Vec2 at = Flat(car->transform().position());
    float gap = Dot(Vec3{gate.position.x - at.x, 0, gate.position.z - at.y}, Vec3{along.x, 0, along.y});
    Vec2 to = onYard(0);
    Vec2 forward = Flat(car->transform().forward());
    float angle = std::atan2(forward.y * (to.x - at.x) - forward.x * (to.y - at.y),
                             forward.x * (to.x - at.x) + forward.y * (to.y - at.y));
    float speed = controller->speedKmh(), want = gap > 4.5f ? 9.0f : 4.0f;
    Axes(std::clamp(angle * 2.0f, -1.0f, 1.0f), speed < want ? 0.4f : speed > want + 2 ? -0.5f : 0.0f);
    return gap < 2.6f;
  });
  Axes(0, -1);  // only until it stands: held on, the pedal would back it away
  RunUntil(1, [&] { return controller->speedKmh() < 0.5f; });
  Axes(0, 0);
  auto* lift = engine.FindPath("Levels/Level 3/Lift Gates/Lift Gate 1")->GetComponent<LiftGate>();
  ASSERT_NE(lift, nullptr);
  GameObject* panel = lift->panel->gameObject();
  const float shut = panel->transform().position().y;
  // The fork's buttons, pressed and let go as a finger does.
  auto button = [&](const char* name, bool down) {
    auto* trigger = engine.FindPath(std::string("Vehicles/Vehicle 6/Lift Buttons/") + name)->GetComponent<EventTrigger>();
    PointerEventData press;
    trigger->Dispatch(down ? EventTriggerType::PointerDown : EventTriggerType::PointerUp, press);
  };
  button("Lift Up", true);
  RunUntil(3, [&] { return lift->latched(); });
  button("Lift Up", false);
  ASSERT_TRUE(lift->latched()) << "the fork never lifted the gate";
  // Away under the gate as it glides up, lowering the fork on the way, through the
  // yard onto the bay.
  button("Lift Down", true);
  Goal();
  route = {onYard(6), Flat(Vec3{yard.to.x, 0, yard.to.y}), Flat(parkingGoal.position)};
  next = 0;
  int lowering = 90;
  RunUntil(40, [&] {
    if (--lowering == 0) button("Lift Down", false);
    if (Ended()) return true;
    if (DriveStep(next, true)) Axes(0, controller->speedKmh() > 0.5f ? -1.0f : 0.0f);
    return false;
  });
  Axes(0, 0);
  RunUntil(12, [&] { return Ended(); });
  InputState::Main().ClearAxisOverrides();
  EXPECT_GT(panel->transform().position().y, shut + 3.5f);  // open, and it stays open
  EXPECT_TRUE(Active("Canvas/Level Complete")) << "health " << manager->health << ", time left " << manager->totalTime;
  EXPECT_LT(frames, byRoad * 0.9) << "through the yard " << frames << " frames, by the road " << byRoad;
}

// The pedal held down and nothing else: the level asks for more than that. Only the first
// may be cleared so, and not in a few seconds.
class PedalOnly : public LevelRun {
 protected:
  void HoldUp(int n) {
    Load(n);
    manager->totalTime = manager->levelClearTime = data->timeLimit;  // the level's own clock
    Frame();
    Axes(0, 1);
    RunUntil(data->timeLimit + 5, [&] { return Ended(); });
    InputState::Main().ClearAxisOverrides();
  }
};
TEST_P(PedalOnly, DoesNotClearTheLevel) {
  HoldUp(GetParam());
  EXPECT_FALSE(Active("Canvas/Level Complete")) << "level " << GetParam() << " cleared in " << frames * kFrame << " s";
}
TEST_F(PedalOnly, TheFirstLevelLastsMoreThanAFewSeconds) {
  HoldUp(1);
  if (Active("Canvas/Level Complete")) {
    EXPECT_GT(frames * kFrame, 10) << "cleared with the pedal alone";
  }
}
INSTANTIATE_TEST_SUITE_P(EveryLaterLevel, PedalOnly, ::testing::Range(2, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(EveryLevel, StandingStill, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelRun, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelWithTraffic, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace kl::content
