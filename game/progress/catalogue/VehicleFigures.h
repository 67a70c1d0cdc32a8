#pragma once
// What the garage shows of a vehicle: its measured behaviour on bars whose scales the
// whole line-up shares, with the figure beside each bar, and the engine's own figures.
#include <optional>
#include <string>
#include <vector>

#include "game/progress/catalogue/VehicleData.h"
#include "game/progress/catalogue/VehicleRecord.h"
#include "platform/vehicle/VehicleMeasure.h"
#include "platform/vehicle/VehicleTuning.h"

namespace kl {

struct GarageFigures {
  // 0..100: top speed, sideways grip on full steering, the sprint's average acceleration,
  // the hard stop's deceleration and the engine's most torque, each against a fixed best.
  float speedBar = 0, handlingBar = 0, accelerationBar = 0, brakeBar = 0, torqueBar = 0;
  std::string speed;         // "164 km/h"
  std::string handling;      // "0.91 g"
  std::string sprintCaption; // "0-100 km/h"
  std::string sprint;        // "9.4 s"
  std::string brakeCaption;  // "Brake 100-0"
  std::string braking;       // "43 m"
  std::string power;         // "101 hp"
  std::string torque;        // "140 Nm"
};

GarageFigures FiguresOf(const VehicleTuning& tuning, const VehiclePerformance& measured);

// The figures of one of the garage's vehicles, found in the line-up by its picture (which
// the save file does not hold): its tuning with the owner's upgrades, measured once and kept.
std::optional<GarageFigures> MeasuredFigures(const std::vector<VehicleRecord>& lineUp, const VehicleData& vehicle);

}  // namespace kl
