#pragma once
// Everything that makes one vehicle drive the way it does, in the terms of Bullet's
// raycast vehicle plus an engine and gearbox of our own. Lengths in metres, forces in
// newtons, torques in newton-metres, speeds in km/h, angles in degrees; positions are in
// the vehicle's local space, whose origin is its centre of mass (+Z forward, +Y up). The
// defaults are a small family car.
#include <array>
#include <vector>

#include "platform/engine/Math.h"

namespace kl {

enum class VehicleDrive { Rear, Front, All };

struct VehicleTuning {
  float mass = 1000;
  Vec3 bodySize{1.8f, 0.7f, 4.2f};
  Vec3 bodyCenter{0, 0.35f, 0};  // the body sits above the centre of mass, for stability

  float wheelRadius = 0.36f;
  float wheelWidth = 0.25f;
  float wheelTrack = 1.6f;             // distance between left and right wheels
  float frontAxle = 1.35f;             // z of the front wheels
  float rearAxle = -1.35f;             // z of the rear wheels
  float wheelConnectionHeight = 0.0f;  // y where the suspension meets the body
  float suspensionRestLength = 0.3f;
  float suspensionStiffness = 30;
  float suspensionCompression = 2.3f;  // damping while compressing
  float suspensionRelaxation = 4.4f;   // damping while extending
  float maxSuspensionTravelCm = 30;
  float maxSuspensionForce = 20000;
  float frictionSlip = 3.0f;
  float rollInfluence = 0.05f;  // well below 1: weight moves across without rolling the body over

  // Engine: torque at the crank over its speed range. The curve gives the share of
  // peakTorque at idle, a quarter, half and three quarters of the way to the redline,
  // and at the redline, where the limiter cuts in.
  float peakTorque = 150;
  std::array<float, 5> torqueCurve{0.65f, 0.9f, 1.0f, 0.95f, 0.8f};
  float idleRpm = 900;
  float redlineRpm = 6500;
  // Gearbox: forward ratios from first up, the reverse ratio and the final drive. The
  // automatic changes up near the redline and down when the engine would lug.
  std::vector<float> gearRatios{3.4f, 2.0f, 1.35f, 1.0f, 0.8f};
  float reverseRatio = 3.3f;
  float finalDrive = 4.1f;
  float drivelineEfficiency = 0.85f;
  float shiftTime = 0.25f;  // seconds without drive while a gear changes
  float reverseTopSpeed = 25;
  // What slows it: the brakes' whole force at full pedal, air drag (drag coefficient
  // times frontal area, m²) and the tyres' rolling resistance (share of the weight).
  float brakeForce = 8500;
  float dragArea = 0.75f;
  float rollingResistance = 0.015f;
  // The brake pedal held this long at a standstill selects reverse.
  float reverseDelay = 0.4f;

  VehicleDrive drive = VehicleDrive::Rear;
  float maxSteerAngle = 35;      // at a crawl
  // Above a crawl the front wheels turn no further than this sideways grip (m/s²) lets
  // the car corner: at 20 m/s a full keyboard press is a lane change, not a spin.
  float steerGripLimit = 9;
  float steerRate = 3;           // how fast the steering follows the input, per second
  float steerReturnRate = 6;     // and how fast it comes back when let go
  // Holds the body level: a share of any roll or pitch rate taken out each second, and
  // how hard it is turned back upright once it leans past ~30 degrees.
  float tiltDamping = 4;
  float uprightStiffness = 6;

  // Wheel base (front to rear axle).
  float WheelBase() const { return frontAxle - rearAxle; }
  int DrivenWheels() const { return drive == VehicleDrive::All ? 4 : 2; }
  int Gears() const { return static_cast<int>(gearRatios.size()); }
  // Engine torque at the crank at an engine speed; nothing past the redline.
  float TorqueAt(float rpm) const;
  // Engine speed that turns the wheels at a road speed (km/h) in a gear (1 up; 0 is reverse).
  float RpmAt(float speedKmh, int gear) const;
  // Total push of the driven wheels at full throttle in a gear at an engine speed.
  float WheelForce(float rpm, int gear) const;
  // Where the automatic changes up: the engine speed past which the next gear pushes harder.
  float ShiftUpRpm(int gear) const;
  // The engine's most power (W) and the road speed (km/h) the top gear reaches at the redline.
  float PeakPower() const;
  float GearedTopSpeed() const;
  // Steering limit at a forward speed (km/h).
  float SteerAngleAt(float speedKmh) const;
};

}  // namespace kl
