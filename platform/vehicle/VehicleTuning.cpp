#include "platform/vehicle/VehicleTuning.h"

#include <algorithm>
#include <cmath>

namespace kl {

float VehicleTuning::EngineForceAt(float speedKmh) const {
  float share = std::clamp(speedKmh / std::max(topSpeed, 1.0f), 0.0f, 1.0f) * 4;
  size_t below = std::min(static_cast<size_t>(share), engineCurve.size() - 2);
  float t = share - static_cast<float>(below);
  return maxEngineForce * (engineCurve[below] + (engineCurve[below + 1] - engineCurve[below]) * t);
}

float VehicleTuning::SteerAngleAt(float speedKmh) const {
  float v = std::fabs(speedKmh) / 3.6f;
  // The angle at which a bicycle-model car corners at the grip limit: tan = L a / v².
  float limit = v > 0.1f ? std::atan(WheelBase() * steerGripLimit / (v * v)) * kRad2Deg : maxSteerAngle;
  return std::min(maxSteerAngle, limit);
}

}  // namespace kl
