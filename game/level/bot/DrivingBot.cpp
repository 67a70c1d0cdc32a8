#include "game/level/bot/DrivingBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/level/GameManager.h"
#include "game/level/objectives/FirePipeController.h"
#include "platform/character/CharacterController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/vehicle/VehicleController.h"

namespace kl {
namespace {

constexpr float kArrived = 2.5f;        // metres from the goal's middle counts as on it
constexpr float kLookAheadFar = 160;    // metres of route it brakes for
constexpr float kBrakeMargin = 4;       // metres: the pedal and the brakes take a moment
constexpr float kStuckAfter = 1.5f;     // seconds standing still while it meant to go
constexpr float kReverseFor = 1.6f;     // seconds backing off before trying again
constexpr float kAimClose = 0.15f;      // metres: the hose's aim is on the fire
constexpr float kWaitBehind = 3;        // seconds held up by a car that does not move on
constexpr float kPassFor = 5;           // seconds out in the other lane going round it
constexpr float kPassOffset = 3.5f;     // metres to the left of the lane: the other one

float Len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vec2 Flat(Vec3 v) { return {v.x, v.z}; }
bool Active(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

// Signed angle from `forward` to `to`: positive turns toward +x (the player's right).
float AngleTo(Vec2 forward, Vec2 to) {
  return std::atan2(forward.y * to.x - forward.x * to.y, forward.x * to.x + forward.y * to.y);
}

// Both axes toward `d`, at full deflection once it is more than `soft` metres away.
void Toward(Vec3 d, Vec3 right, Vec3 up, float soft, float& h, float& v) {
  h = Dot(d, right);
  v = Dot(d, up);
  const float len = std::sqrt(h * h + v * v);
  const float k = len > soft ? 1 / len : 1 / soft;
  h = std::clamp(h * k, -1.0f, 1.0f);
  v = std::clamp(v * k, -1.0f, 1.0f);
}

}  // namespace

std::string DrivingBot::Describe(const Outcome& o) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", o.seconds);
  std::string line = "bot: level " + std::to_string(o.level) + " vehicle " + std::to_string(o.vehicle);
  if (o.cleared) return line + " cleared in " + seconds + " s";
  return line + " failed after " + seconds + " s: " + o.reason;
}

void DrivingBot::OnDisable() { InputState::Main().ClearAnalogSource(kSource); }

void DrivingBot::Axes(float horizontal, float vertical) {
  InputState& input = InputState::Main();
  input.SetAnalogAxis(kSource, "Horizontal", horizontal);
  input.SetAnalogAxis(kSource, "Vertical", vertical);
}

void DrivingBot::Update() {
  GameManager* manager = manager_.get();
  if (!manager) {
    manager = FindObjectOfType<GameManager>();
    if (!manager) {
      Axes(0, 0);  // between levels: hands off
      return;
    }
    Begin(*manager);
  }
  if (outcome_) return;
  const bool won = Active(manager->LevelCompleteDialogue);
  if (won || Active(manager->LevelFailDialogue)) {
    Finish(*manager, won);
    return;
  }
  GameObject* vehicle = manager->vehicle.get();
  auto* body = vehicle ? vehicle->GetComponent<Rigidbody>() : nullptr;
  if (body && !body->isKinematic()) {
    Drive(*manager);
    return;
  }
  if (!WalkOrAim()) Axes(0, 0);
}

void DrivingBot::Begin(GameManager& manager) {
  manager_ = &manager;
  outcome_.reset();
  stage_ = Stage::Driving;
  stillFor_ = reverseFor_ = waitFor_ = passFor_ = 0;
  segment_ = 0;
  course_ = courses ? courses(manager.levelNo) : Course{};
  const std::vector<Vec2>& r = course_.route;
  if (r.size() < 2) LogWarning("bot: no course for level " + std::to_string(manager.levelNo));
  along_.assign(r.size(), 0);
  bend_.assign(r.size(), 0);
  for (size_t i = 1; i < r.size(); ++i) along_[i] = along_[i - 1] + Len(r[i] - r[i - 1]);
  for (size_t i = 1; i + 1 < r.size(); ++i) {
    const Vec2 in = r[i] - r[i - 1], out = r[i + 1] - r[i];
    const float span = 0.5f * (Len(in) + Len(out));
    if (span > 1e-3f) bend_[i] = std::fabs(AngleTo(in, out)) / span;
  }
  // A corner drawn as one sharp point reads as a very tight bend: spread it over its
  // neighbours too, so the car is slow before and through it, not only at the point.
  std::vector<float> spread = bend_;
  for (size_t i = 1; i + 1 < r.size(); ++i) spread[i] = std::max({bend_[i - 1], bend_[i], bend_[i + 1]});
  bend_ = std::move(spread);
}

void DrivingBot::Finish(GameManager& manager, bool cleared) {
  Axes(0, 0);
  Outcome o;
  o.level = manager.levelNo;
  o.vehicle = manager.vehicleNo;
  o.cleared = cleared;
  o.seconds = manager.levelClearTime - std::max(0.0f, manager.totalTime);
  if (!cleared) o.reason = manager.failReason.empty() ? std::string("the time ran out") : manager.failReason;
  outcome_ = o;
  Log(Describe(o));
}

float DrivingBot::Progress(Vec2 at) {
  // The nearest segment, looking only a little way back and on from the last one, so
  // a route that passes near itself is followed in order.
  float best = 1e30f, where = along_.empty() ? 0 : along_[segment_];
  const size_t from = segment_ > 2 ? segment_ - 2 : 0;
  for (size_t i = from; i + 1 < course_.route.size() && i < segment_ + 40; ++i) {
    const Vec2 a = course_.route[i], d = course_.route[i + 1] - a;
    const float len2 = d.x * d.x + d.y * d.y;
    float t = len2 > 0 ? ((at.x - a.x) * d.x + (at.y - a.y) * d.y) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float gap = Len(a + d * t - at);
    if (gap < best) {
      best = gap;
      segment_ = i;
      where = along_[i] + t * std::sqrt(len2);
    }
  }
  return where;
}

Vec2 DrivingBot::PointAt(float s) const {
  if (s <= 0) return course_.route.front();
  for (size_t i = 0; i + 1 < course_.route.size(); ++i)
    if (along_[i + 1] >= s) {
      const float len = along_[i + 1] - along_[i];
      const float t = len > 0 ? (s - along_[i]) / len : 0;
      return course_.route[i] + (course_.route[i + 1] - course_.route[i]) * t;
    }
  // Past the end: straight on along the last leg.
  const Vec2 last = course_.route.back(), d = course_.route.back() - course_.route[course_.route.size() - 2];
  const float len = Len(d);
  return len > 0 ? last + d * ((s - along_.back()) / len) : last;
}

// The fastest it may go now, m/s, and still slow down in time for every bend within
// reach (v² = v_bend² + 2·a·d) and, on a goal, stop on it.
float DrivingBot::SafeSpeed(float s, float speedMs) const {
  float limit = 1e9f;
  const float reach = std::min(kLookAheadFar, 10 + speedMs * speedMs / braking);
  for (size_t i = 0; i < course_.route.size(); ++i) {
    const float d = along_[i] - s;
    if (d < -4 || d > reach || bend_[i] <= 1e-4f) continue;
    const float inBend = std::sqrt(cornerGrip / bend_[i]);
    limit = std::min(limit, std::sqrt(inBend * inBend + 2 * braking * std::max(0.0f, d - kBrakeMargin)));
  }
  const float toEnd = along_.empty() ? 0 : along_.back() - s;
  // A road's end is grass: stop short of it; a goal's middle is where it stops.
  const float margin = course_.stopAtEnd ? 1.0f : 3.0f;
  const float arrive = course_.arriveSpeed;
  limit = std::min(limit, std::sqrt(arrive * arrive + 2 * braking * std::max(0.0f, toEnd - margin)) + 0.5f);
  return limit;
}

// How fast a careful driver may go with a car ahead in its lane: room to stop behind it.
// Going round one, only a car right in front stops it.
float DrivingBot::TrafficSpeed(Vec3 at, Vec3 forward, bool passing) const {
  GameManager* manager = manager_.get();
  GameObject* o = manager ? manager->tafficSpawner.get() : nullptr;
  auto* spawner = o && o->activeInHierarchy() ? o->GetComponent<TrafficSpawner>() : nullptr;
  if (!spawner) return 1e9f;
  const Vec3 right = Normalize(Cross(Vec3::Up(), forward));
  float limit = 1e9f;
  for (TrafficCar* car : spawner->activeCars()) {
    const Vec3 v = car->transform().position() - at;
    const float ahead = Dot(v, forward), across = std::fabs(Dot(v, right));
    if (passing) {
      if (ahead > 0 && ahead < 6 && across < 1.8f) limit = 0;
    } else if (ahead > 0 && ahead < 40 && across < 2.8f) {
      limit = std::min(limit, std::sqrt(2 * braking * std::max(0.0f, ahead - 9)));
    }
  }
  return limit;
}

void DrivingBot::Drive(GameManager& manager) {
  GameObject* car = manager.vehicle.get();
  auto* controller = car ? car->GetComponent<VehicleController>() : nullptr;
  if (!controller || course_.route.size() < 2) {
    Axes(0, 0);
    return;
  }
  const float dt = Time::deltaTime();
  const Transform& t = car->transform();
  const Vec2 at = Flat(t.position());
  Vec2 forward = Flat(t.forward());
  if (Len(forward) < 1e-3f) forward = {0, 1};
  const float speed = controller->speedKmh();
  const float speedMs = std::fabs(speed) / 3.6f;
  const float s = Progress(at);

  if (stage_ == Stage::Reversing) {
    reverseFor_ -= dt;
    Axes(reverseSteer_, -1);
    if (reverseFor_ <= 0) {
      stage_ = Stage::Driving;
      stillFor_ = 0;
    }
    return;
  }

  const float toGoal = Len(course_.route.back() - at);
  if (stage_ == Stage::Stopping || (course_.stopAtEnd && toGoal < kArrived)) {
    // On the goal: stand still; a held pedal at a standstill would back it away.
    stage_ = Stage::Stopping;
    Axes(0, speed > 0.3f ? -1.0f : 0.0f);
    return;
  }

  // Pure pursuit: steer onto the arc through a point on the route a speed-dependent
  // way ahead.
  const float lookAhead = std::clamp(4.0f + 0.45f * speedMs, 5.0f, 22.0f);
  Vec2 target = PointAt(s + lookAhead);
  if (course_.stopAtEnd && along_.back() - s < lookAhead) target = course_.route.back();
  if (passFor_ > 0) {
    // Round a car that stands in the lane: along the other lane, to its left.
    const Vec2 d = PointAt(s + lookAhead + 1) - PointAt(s + lookAhead - 1);
    const float len = Len(d);
    if (len > 1e-3f) target = target + Vec2{-d.y, d.x} * (kPassOffset / len);
  }
  const Vec2 to = target - at;
  const float distance = std::max(Len(to), 1.0f);
  const float alpha = AngleTo(forward, to);
  const float wheelBase = controller->tuning.WheelBase();
  const float wheelAngle = std::atan(2 * wheelBase * std::sin(alpha) / distance);
  const float most = std::max(controller->tuning.SteerAngleAt(std::fabs(speed)), 1.0f) * kPi / 180;
  const float steer = std::clamp(wheelAngle / most, -1.0f, 1.0f);

  const float traffic = TrafficSpeed(t.position(), t.forward(), passFor_ > 0);
  float want = std::min(SafeSpeed(s, speedMs), traffic);
  // Held up behind a car that stays put (stuck, or waiting on something): after a
  // while it goes round, as a driver would.
  if (passFor_ > 0) {
    passFor_ -= dt;
    // Nose against it: back off to the right, so the nose swings out to the left, and
    // go round from there.
    if (traffic < 1.5f && std::fabs(speed) < 1.5f && (stillFor_ += dt) > kStuckAfter) {
      stage_ = Stage::Reversing;
      reverseFor_ = kReverseFor;
      reverseSteer_ = 1;
      passFor_ = kPassFor + kReverseFor;
      stillFor_ = 0;
      Axes(reverseSteer_, -1);
      return;
    }
  } else if (traffic < 1.5f && std::fabs(speed) < 2) {
    waitFor_ += dt;
    if (waitFor_ > kWaitBehind) {
      passFor_ = kPassFor;
      waitFor_ = 0;
    }
  } else {
    waitFor_ = 0;
  }
  // Pointing well away from the way (after a knock, a recovery): slow to turn back.
  if (std::fabs(alpha) > 0.6f) want = std::min(want, 5.0f);
  const float wantKmh = want * 3.6f;
  float pedal = std::clamp((wantKmh - speed) * 0.2f, -1.0f, 1.0f);
  if (speed < 1 && pedal < 0) pedal = 0;  // waiting, not backing up

  // Standing still while it means to go: something is in the way. Back off, turning
  // the other way, and try again.
  if (wantKmh > 6 && std::fabs(speed) < 1.5f) {
    stillFor_ += dt;
    if (stillFor_ > kStuckAfter) {
      stage_ = Stage::Reversing;
      reverseFor_ = kReverseFor;
      reverseSteer_ = steer > 0 ? -1.0f : 1.0f;
    }
  } else if (passFor_ <= 0 || traffic >= 1.5f) {
    stillFor_ = 0;
  }
  Axes(steer, pedal);
}

bool DrivingBot::WalkOrAim() {
  float x = 0, y = 0;
  if (auto* hose = FindObjectOfType<FirePipeController>()) {
    GameObject* aim = hose->exvatorMidPoint.get();
    if (!aim || !course_.fire) return false;
    Vec3 d = *course_.fire - aim->transform().position();
    d.y = 0;
    Toward(d, aim->transform().right(), aim->transform().up(), kAimClose * 4, x, y);
    if (std::fabs(x) < kAimClose && std::fabs(y) < kAimClose) x = y = 0;
    Axes(x, y);
    return true;
  }
  if (auto* walker = FindObjectOfType<CharacterController>(); walker && course_.walkTo) {
    Vec3 d = *course_.walkTo - walker->transform().position();
    d.y = 0;
    // The arrows walk it relative to its view, as the player sees it.
    Vec3 ahead = Vec3::Forward();
    if (GameObject* view = walker->view.get()) {
      ahead = view->transform().forward();
      ahead.y = 0;
      ahead = Length(ahead) > 1e-4f ? Normalize(ahead) : Vec3::Forward();
    }
    Toward(d, Cross(Vec3::Up(), ahead), ahead, 0.5f, x, y);
    Axes(x, y);
    return true;
  }
  return false;
}

}  // namespace kl
