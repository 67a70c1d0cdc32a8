#pragma once
// Drives a vehicle on Bullet's raycast vehicle: an engine through an automatic gearbox,
// brakes, air drag and rolling resistance, and steering, from the named axes "Vertical"
// (gas up, brake down) and "Horizontal" (steer), the hand brake from its own reader,
// plus what the on-screen control rig feeds in. Sits on the vehicle's root next to its Rigidbody; the
// inputs are applied in FixedUpdate, so a window and a headless run drive alike.
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/vehicle/VehicleTuning.h"

class btRaycastVehicle;
class btTransform;

namespace kl {

class PhysicsWorld;
class Rigidbody;
class VehicleRaycaster;

// Where axis values come from; the app wires the input module in.
using AxisReader = std::function<float(std::string_view axis)>;

class VehicleController : public Component {
 public:
  static constexpr int kWheels = 4;  // front left, front right, rear left, rear right

  VehicleController();
  ~VehicleController() override;

  VehicleTuning tuning;
  // Visual wheels placed on the simulated wheels every LateUpdate; may be unset.
  std::array<Ref<GameObject>, kWheels> wheelModels;

  void setAxisReader(AxisReader reader) { axes_ = std::move(reader); }
  // Apart from the axes, so a reader that answers every name never pulls it.
  void setHandBrakeReader(std::function<bool()> reader) { handBrakeReader_ = std::move(reader); }
  // Rig inputs, each kept until changed: pedals 0..1, steering wheel and tilt -1..1.
  void SetPedals(float gas, float brake);
  void SetTurnButtons(bool left, bool right);
  void SetSteeringValue(float value);
  void SetTilt(float value);
  // Held, it locks the rear wheels and loosens their grip so the tail can slide round a
  // tight corner; it never drives nor selects reverse. Kept until changed, like the pedals.
  void SetHandBrake(bool held) { handBrake_ = held; }
  bool handBrake() const { return handBrakeOn_; }  // held this step, from any source

  // Signed along the vehicle's forward axis.
  float speedKmh() const;
  float steering() const { return steer_; }  // the smoothed input, -1..1
  // The driven wheels' whole push this step (negative in reverse).
  float engineForce() const { return engineForce_; }
  // Engine speed and gear: 1 and up forward, -1 reverse.
  float rpm() const { return rpm_; }
  int gear() const { return gear_; }
  // A pedal is braking it (not driving it): the brake lights' cue.
  bool braking() const { return braking_; }
  // In reverse gear, chosen by holding the brake at a standstill: the reverse lights' cue.
  bool reversing() const { return reversing_; }
  // The front wheels' current angle, degrees (positive toward +x).
  float steerAngle() const;
  bool frozen() const;
  // Frozen, the body is kinematic: no forces, no contact response, it stays put.
  void Freeze();
  void Unfreeze();
  // Stops it and sets it upright where it is, lifted a little so the wheels settle.
  void ResetVehicle();
  Vec3 wheelPosition(int wheel) const;
  Quat wheelRotation(int wheel) const;
  bool wheelOnGround(int wheel) const;

  void OnDisable() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  // Built at the first step rather than on enabling, so tuning set right after
  // AddComponent still counts.
  void Build();
  void Teardown();
  void ReadInputs(float& throttle, float& brake, float& steer, bool& handBrake) const;
  btTransform WheelTransform(int wheel) const;
  void Steady(float dt);
  // Picks the gear for this step and returns the push of the driven wheels (negative
  // backward) and each wheel's brake force.
  void Drivetrain(float throttle, float brake, float speed, float dt, float& force, float& brakeForce);
  void Resistance(float speed);

  AxisReader axes_;
  std::function<bool()> handBrakeReader_;
  float gas_ = 0, brake_ = 0, steeringValue_ = 0, tilt_ = 0;
  bool left_ = false, right_ = false;
  bool handBrake_ = false, handBrakeOn_ = false;
  bool rearLocked_ = false;  // the rear wheels' grip is the hand brake's
  float steer_ = 0;
  float engineForce_ = 0;
  float rpm_ = 0;
  int gear_ = 1;
  float shiftLeft_ = 0;   // seconds until the gear being changed bites
  float heldStill_ = 0;   // seconds the brake has been held at a standstill
  std::vector<float> shiftUp_;
  bool braking_ = false;
  bool reversing_ = false;
  bool buildFailed_ = false;

  Rigidbody* body_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<VehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace kl
