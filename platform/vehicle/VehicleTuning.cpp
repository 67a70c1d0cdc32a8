#include "platform/vehicle/VehicleTuning.h"

#include <algorithm>
#include <cmath>

namespace kl {
namespace {
constexpr float kRadPerSecToRpm = 60.0f / (2 * kPi);
}  // namespace

float VehicleTuning::TorqueAt(float rpm) const {
  if (rpm >= redlineRpm) return 0;
  float span = std::max(redlineRpm - idleRpm, 1.0f);
  float share = std::clamp((rpm - idleRpm) / span, 0.0f, 1.0f) * static_cast<float>(torqueCurve.size() - 1);
  size_t below = std::min(static_cast<size_t>(share), torqueCurve.size() - 2);
  float t = share - static_cast<float>(below);
  float torque = peakTorque * (torqueCurve[below] + (torqueCurve[below + 1] - torqueCurve[below]) * t);
  // The limiter eases the torque off over the last few hundred rpm rather than cutting
  // it, so a car at its geared top speed holds it instead of bucking.
  float soft = redlineRpm * 0.96f;
  return rpm > soft ? torque * (redlineRpm - rpm) / (redlineRpm - soft) : torque;
}

float VehicleTuning::RpmAt(float speedKmh, int gear) const {
  float ratio = gear <= 0 ? reverseRatio : gearRatios[static_cast<size_t>(std::min(gear, Gears()) - 1)];
  return std::fabs(speedKmh) / 3.6f / wheelRadius * ratio * finalDrive * kRadPerSecToRpm;
}

float VehicleTuning::WheelForce(float rpm, int gear) const {
  float ratio = gear <= 0 ? reverseRatio : gearRatios[static_cast<size_t>(std::min(gear, Gears()) - 1)];
  return TorqueAt(rpm) * ratio * finalDrive * drivelineEfficiency / wheelRadius;
}

float VehicleTuning::ShiftUpRpm(int gear) const {
  if (gear >= Gears()) return redlineRpm;
  // Walk up the rev range until the next gear, at the road speed this engine speed
  // gives, would push at least as hard; change there, or at the redline.
  float step = (redlineRpm - idleRpm) / 100.0f;
  float next = gearRatios[static_cast<size_t>(gear)] / gearRatios[static_cast<size_t>(gear) - 1];
  for (float rpm = idleRpm + (redlineRpm - idleRpm) * 0.5f; rpm < redlineRpm; rpm += step)
    if (WheelForce(rpm * next, gear + 1) >= WheelForce(rpm, gear)) return rpm;
  return redlineRpm * 0.98f;
}

float VehicleTuning::PeakPower() const {
  float best = 0;
  for (float rpm = idleRpm; rpm <= redlineRpm; rpm += 50) best = std::max(best, TorqueAt(rpm) * rpm / kRadPerSecToRpm);
  return best;
}

float VehicleTuning::GearedTopSpeed() const {
  if (gearRatios.empty()) return 0;
  return redlineRpm / kRadPerSecToRpm / (gearRatios.back() * finalDrive) * wheelRadius * 3.6f;
}

float VehicleTuning::SteerAngleAt(float speedKmh) const {
  float v = std::fabs(speedKmh) / 3.6f;
  // The angle at which a bicycle-model car corners at the grip limit: tan = L a / v².
  float limit = v > 0.1f ? std::atan(WheelBase() * steerGripLimit / (v * v)) * kRad2Deg : maxSteerAngle;
  return std::min(maxSteerAngle, limit);
}

}  // namespace kl
