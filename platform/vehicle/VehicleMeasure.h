#pragma once
// What a vehicle does, measured rather than worked out: its own tuning driven on a flat,
// empty test ground in a physics world of its own, flat out from a standstill, braked
// hard from the sprint's speed and turned on full steering. The garage shows these figures.
#include "platform/vehicle/VehicleTuning.h"

namespace kl {

struct VehiclePerformance {
  // The sprint runs from a standstill to 100 km/h, or to 60 (or 20) for a vehicle whose
  // top speed is not well above the faster mark; braking starts from the same speed.
  float sprintKmh = 0;
  float sprintSeconds = 0;
  float topSpeedKmh = 0;
  float brakingMetres = 0;   // from sprintKmh to a standstill, full brake
  // Sideways acceleration (in g) held with full steering at corneringKmh: 50 km/h, or
  // less for a slow vehicle.
  float corneringKmh = 0;
  float corneringG = 0;
  float BrakingDeceleration() const;  // m/s², the average over that stop
};

// Runs the test drive: deterministic, about a simulated minute at most.
VehiclePerformance MeasurePerformance(const VehicleTuning& tuning);
// The same, computed once for each distinct tuning and kept for the program's life.
const VehiclePerformance& MeasuredPerformance(const VehicleTuning& tuning);

}  // namespace kl
