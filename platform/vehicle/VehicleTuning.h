#pragma once
// Everything that makes one vehicle drive the way it does, in the terms of Bullet's
// raycast vehicle. Lengths in metres, forces in newtons, speeds in km/h, angles in
// degrees; positions are in the vehicle's local space, whose origin is its centre of
// mass (+Z forward, +Y up). The defaults are a small family car.
#include <array>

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

  float maxEngineForce = 4000;  // per driven wheel, before the curve
  // Share of maxEngineForce the engine gives at 0, 1/4, 1/2, 3/4 and all of top speed.
  std::array<float, 5> engineCurve{1.0f, 1.0f, 0.95f, 0.85f, 0.7f};
  float maxReverseForce = 2000;
  float brakeImpulse = 60;       // per wheel per step
  float idleBrakeImpulse = 4;    // rolling resistance when no pedal is pressed
  float topSpeed = 120;          // km/h; the engine stops pushing beyond it
  float reverseTopSpeed = 25;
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
  // Engine force per driven wheel at a forward speed (km/h), from the curve.
  float EngineForceAt(float speedKmh) const;
  // Steering limit at a forward speed (km/h).
  float SteerAngleAt(float speedKmh) const;
  int DrivenWheels() const { return drive == VehicleDrive::All ? 4 : 2; }
};

}  // namespace kl
