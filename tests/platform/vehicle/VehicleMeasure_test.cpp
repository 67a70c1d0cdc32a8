#include "platform/vehicle/VehicleMeasure.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

TEST(VehicleMeasure, ASlowVehicleIsTimedToALowerMarkAndEveryFigureIsItsOwn) {
  VehicleTuning car;
  VehicleTuning truck = car;  // geared for ~45 km/h at the redline
  truck.finalDrive *= 6;
  VehiclePerformance fast = MeasurePerformance(car), slow = MeasurePerformance(truck);
  EXPECT_EQ(fast.sprintKmh, 100);
  EXPECT_EQ(slow.sprintKmh, 20);  // 60 would be most of its top speed
  EXPECT_NEAR(slow.topSpeedKmh, truck.GearedTopSpeed(), 3);
  EXPECT_GT(fast.topSpeedKmh, 150);
  EXPECT_LT(fast.topSpeedKmh, car.GearedTopSpeed() * 0.8f);  // drag, not the gearing, holds it
  EXPECT_GT(fast.sprintSeconds, 5);
  EXPECT_NEAR(fast.BrakingDeceleration(), car.brakeForce / car.mass, 1.0f);
  EXPECT_GT(fast.corneringG, 0.8f);
  EXPECT_EQ(fast.corneringKmh, 50);
  EXPECT_LT(slow.corneringKmh, 35);
}

TEST(VehicleMeasure, EachTuningIsMeasuredOnceAndAChangedOneAgain) {
  VehicleTuning a;
  const VehiclePerformance& first = MeasuredPerformance(a);
  EXPECT_EQ(&MeasuredPerformance(a), &first);
  VehicleTuning b = a;
  b.gearRatios.front() *= 1.1f;  // only a ratio inside the gearbox differs
  const VehiclePerformance& second = MeasuredPerformance(b);
  EXPECT_NE(&second, &first);
  EXPECT_NE(second.sprintSeconds, first.sprintSeconds);
  EXPECT_EQ(MeasurePerformance(a).topSpeedKmh, first.topSpeedKmh);  // and the same drive gives the same figures
}

}  // namespace
}  // namespace kl::test
