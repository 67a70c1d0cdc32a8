#pragma once
// Everything that makes one vehicle drive the way it does. Lengths in metres, forces in
// newtons, speeds in km/h, angles in degrees; positions are in the vehicle's local space,
// whose origin is its centre of mass (+Z forward, +Y up).
#include "platform/engine/Math.h"

namespace kl {

struct VehicleTuning {
  float mass = 1000;
  Vec3 bodySize{1.8f, 0.7f, 4.2f};
  Vec3 bodyCenter{0, 0.35f, 0};  // the body sits above the centre of mass, for stability

  float wheelRadius = 0.36f;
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
  float rollInfluence = 0.1f;  // below 1 keeps the body from rolling over in turns

  float maxEngineForce = 4000;  // per driven wheel
  float maxReverseForce = 2000;
  float brakeImpulse = 60;       // per wheel per step
  float idleBrakeImpulse = 4;    // rolling resistance when no pedal is pressed
  float topSpeed = 120;          // km/h; the engine stops pushing beyond it
  float reverseTopSpeed = 25;
  bool frontWheelDrive = false;  // rear-wheel drive by default
  float maxSteerAngle = 35;      // at standstill
  float highSpeedSteerAngle = 12;  // at top speed
  float steerRate = 3;           // how fast the steering input follows, per second
};

}  // namespace kl
