#include "platform/vehicle/VehicleMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"

namespace kl {
namespace {

constexpr float kStep = 0.02f;  // the game's own physics step
constexpr float kSprintMarks[] = {100, 60, 20};
constexpr float kTile = 150;  // a wheel's ray finds one vast box only roughly: tiles of this
constexpr int kTiles = 4;

// A flat ground, and the vehicle on it with pedals of the measurement's own. The ground
// is a treadmill: each time the car crosses a tile it is set back by one, moving on as it
// was over ground just like the one it left, so a few tiles do for kilometres.
struct TestGround {
  explicit TestGround(const VehicleTuning& tuning) {
    world.Install(engine);
    engine.setFixedDeltaTime(kStep);
    for (int i = 0; i < kTiles; ++i) {
      GameObject* ground = GameObject::Create("Test Ground");
      ground->transform().setPosition({0, -0.5f, (static_cast<float>(i) + 0.5f - kTiles * 0.5f) * kTile});
      ground->AddComponent<BoxCollider>()->setSize({kTile, 1, kTile});
    }
    car = BuildVehicle("Measured Vehicle", tuning);
    car->transform().setPosition({0, tuning.suspensionRestLength + tuning.wheelRadius, -kTile});
    controller = car->GetComponent<VehicleController>();
    controller->setAxisReader([this](std::string_view axis) { return axis == "Vertical" ? gas - brake : steer; });
    Run(2);  // settle on the suspension
  }
  // Holds a speed with the pedals, roughly as a driver would.
  void Cruise(float kmh) {
    float error = kmh - Speed();
    gas = std::clamp(error * 0.3f, 0.0f, 1.0f);
    brake = error < -3 ? 0.3f : 0.0f;
  }
  void Step() {
    engine.Tick(kStep);
    Vec3 at = car->transform().position();
    if (at.z > kTile * 0.5f) {
      car->transform().setPosition(at - Vec3{0, 0, kTile});
      travelled_ += kTile;
    }
  }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) Step();
  }
  float Speed() const { return controller->speedKmh(); }
  float Z() const { return travelled_ + car->transform().position().z; }
  float YawRate() const { return car->GetComponent<Rigidbody>()->angularVelocity().y; }

  Engine engine;
  PhysicsWorld world;
  GameObject* car = nullptr;
  VehicleController* controller = nullptr;
  float gas = 0, brake = 0, steer = 0;

 private:
  float travelled_ = 0;
};

// Full throttle until the speed stops rising: the top speed, and the times each mark
// was passed on the way.
void FlatOut(const VehicleTuning& tuning, VehiclePerformance& out) {
  TestGround test(tuning);
  test.gas = 1;
  float times[3] = {0, 0, 0};
  float t = 0, best = 0, lastLook = 0, lookedAt = 0;
  constexpr float kMaxSeconds = 90, kLookEvery = 3, kStillGaining = 0.1f;  // km/h
  while (t < kMaxSeconds) {
    test.Step();
    t += kStep;
    float v = test.Speed();
    for (int i = 0; i < 3; ++i)
      if (times[i] == 0 && v >= kSprintMarks[i]) times[i] = t;
    best = std::max(best, v);
    // Checked every couple of seconds: nearly no gain since the last look is the top.
    if (t - lookedAt >= kLookEvery) {
      if (v - lastLook < kStillGaining) break;
      lastLook = v;
      lookedAt = t;
    }
  }
  out.topSpeedKmh = best;
  // The fastest mark comfortably within its reach: a bus is timed to 60, not crawling to 100.
  for (int i = 0; i < 3; ++i) {
    if ((times[i] > 0 && kSprintMarks[i] <= best * 0.8f) || i == 2) {
      out.sprintKmh = kSprintMarks[i];
      out.sprintSeconds = times[i];
      break;
    }
  }
}

void Stop(const VehicleTuning& tuning, VehiclePerformance& out) {
  if (out.sprintSeconds <= 0) return;
  TestGround test(tuning);
  test.gas = 1;
  for (float t = 0; t < 120 && test.Speed() < out.sprintKmh; t += kStep) test.Step();
  test.gas = 0;
  test.brake = 1;
  float from = test.Z();
  for (float t = 0; t < 60 && test.Speed() > 0.5f; t += kStep) test.Step();
  out.brakingMetres = test.Z() - from;
}

// Full steering at a held speed: once the turn has settled, the sideways acceleration
// is the speed times the rate of turn.
void Corner(const VehicleTuning& tuning, VehiclePerformance& out) {
  out.corneringKmh = std::min(50.0f, out.topSpeedKmh * 0.7f);
  if (out.corneringKmh <= 1) return;
  TestGround test(tuning);
  for (float t = 0; t < 60 && test.Speed() < out.corneringKmh - 0.5f; t += kStep) {
    test.Cruise(out.corneringKmh);
    test.Step();
  }
  test.steer = 1;
  float yaw = 0, speed = 0;
  constexpr float kSettle = 3, kSample = 2;
  for (float t = 0; t < kSettle + kSample; t += kStep) {
    test.Cruise(out.corneringKmh);
    test.Step();
    if (t < kSettle) continue;
    yaw += std::fabs(test.YawRate()) * kStep / kSample;
    speed += std::fabs(test.Speed()) / 3.6f * kStep / kSample;
  }
  out.corneringG = yaw * speed / 9.81f;
}

// The tuning's bytes field by field, so two equal tunings share one measurement.
std::string Key(const VehicleTuning& t) {
  std::string key;
  auto add = [&key](const void* p, size_t n) { key.append(static_cast<const char*>(p), n); };
  auto f = [&add](float v) { add(&v, sizeof v); };
  auto v3 = [&f](Vec3 v) { f(v.x), f(v.y), f(v.z); };
  f(t.mass), v3(t.bodySize), v3(t.bodyCenter), f(t.wheelRadius), f(t.wheelWidth), f(t.wheelTrack);
  f(t.frontAxle), f(t.rearAxle), f(t.wheelConnectionHeight), f(t.suspensionRestLength);
  f(t.suspensionStiffness), f(t.suspensionCompression), f(t.suspensionRelaxation);
  f(t.maxSuspensionTravelCm), f(t.maxSuspensionForce), f(t.frictionSlip), f(t.rollInfluence);
  f(t.peakTorque);
  for (float c : t.torqueCurve) f(c);
  f(t.idleRpm), f(t.redlineRpm);
  f(static_cast<float>(t.gearRatios.size()));
  for (float g : t.gearRatios) f(g);
  f(t.reverseRatio), f(t.finalDrive), f(t.drivelineEfficiency), f(t.shiftTime), f(t.reverseTopSpeed);
  f(t.brakeForce), f(t.dragArea), f(t.rollingResistance), f(t.reverseDelay);
  f(static_cast<float>(t.drive));
  f(t.maxSteerAngle), f(t.steerGripLimit), f(t.steerRate), f(t.steerReturnRate), f(t.tiltDamping), f(t.uprightStiffness);
  return key;
}

}  // namespace

float VehiclePerformance::BrakingDeceleration() const {
  if (brakingMetres <= 0) return 0;
  float v = sprintKmh / 3.6f;
  return v * v / (2 * brakingMetres);
}

VehiclePerformance MeasurePerformance(const VehicleTuning& tuning) {
  VehiclePerformance out;
  FlatOut(tuning, out);
  Stop(tuning, out);
  Corner(tuning, out);
  return out;
}

const VehiclePerformance& MeasuredPerformance(const VehicleTuning& tuning) {
  static std::mutex lock;
  static std::map<std::string, VehiclePerformance> measured;
  std::string key = Key(tuning);
  std::lock_guard<std::mutex> hold(lock);
  auto it = measured.find(key);
  if (it == measured.end()) it = measured.emplace(std::move(key), MeasurePerformance(tuning)).first;
  return it->second;
}

}  // namespace kl
