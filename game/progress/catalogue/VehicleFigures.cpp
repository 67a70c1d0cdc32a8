/*
 * Turns a vehicle's measured driving into the bars and texts of the garage. MeasuredFigures finds
 * the matching line-up record, applies the owner's upgrades to its tuning and passes that tuning
 * with its measurement to FiguresOf, which scales each value against a fixed full bar and formats
 * the text beside it.
 */
#include "game/progress/catalogue/VehicleFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kl {
namespace {

// The full bar of each scale, a little past the quickest of the line-up so the best of
// it can still show an upgrade.
constexpr float kFullSpeedKmh = 250;
constexpr float kFullCorneringG = 1.2f;
constexpr float kFullAcceleration = 6.5f;   // m/s², averaged over the sprint
constexpr float kFullDeceleration = 12;     // m/s²
constexpr float kFullTorque = 1000;         // Nm
constexpr float kWattsPerHp = 745.7f;

// Whole points of the full bar: 164 km/h against 250 is 65.6, so 66. A value past the scale stops
// at 100.
float Bar(float value, float full) { return std::clamp(std::round(value / full * 100), 0.0f, 100.0f); }

std::string Whole(float value, const char* unit) {
  return std::to_string(static_cast<long>(std::lround(value))) + " " + unit;
}

std::string Tenths(float value, const char* unit) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", static_cast<double>(value), unit);
  return text;
}

}  // namespace

GarageFigures FiguresOf(const VehicleTuning& tuning, const VehiclePerformance& measured) {
  GarageFigures f;
  const std::string kmh = std::to_string(static_cast<long>(std::lround(measured.sprintKmh)));
  f.speedBar = Bar(measured.topSpeedKmh, kFullSpeedKmh);
  f.speed = Whole(measured.topSpeedKmh, "km/h");
  f.handlingBar = Bar(measured.corneringG, kFullCorneringG);
  char g[16];
  std::snprintf(g, sizeof g, "%.2f g", static_cast<double>(measured.corneringG));
  f.handling = g;
  f.sprintCaption = "0-" + kmh + " km/h";
  // Without a sprint time there is nothing to divide by: the bar stays at 0 and the text is a
  // dash.
  if (measured.sprintSeconds > 0) {
    // Dividing by 3.6 gives metres a second: 100 km/h in 9.4 s averages about 2.96 m/s², which is
    // 45 on the bar.
    f.accelerationBar = Bar(measured.sprintKmh / 3.6f / measured.sprintSeconds, kFullAcceleration);
    f.sprint = Tenths(measured.sprintSeconds, "s");
  } else {
    f.sprint = "-";
  }
  f.brakeCaption = "Brake " + kmh + "-0";
  f.brakeBar = Bar(measured.BrakingDeceleration(), kFullDeceleration);
  f.braking = measured.brakingMetres > 0 ? Whole(measured.brakingMetres, "m") : "-";
  f.torqueBar = Bar(tuning.peakTorque, kFullTorque);
  f.power = Whole(tuning.PeakPower() / kWattsPerHp, "hp");
  f.torque = Whole(tuning.peakTorque, "Nm");
  return f;
}

std::optional<GarageFigures> MeasuredFigures(const std::vector<VehicleRecord>& lineUp, const VehicleData& vehicle) {
  if (!vehicle.info) return std::nullopt;
  for (const VehicleRecord& record : lineUp) {
    if (record.detailImage != vehicle.VehicleDetailImage) continue;
    // Gains count from the designer's own bars in record.info, so a vehicle without upgrades is
    // measured on its plain tuning.
    VehicleTuning tuning = UpgradedTuning(record.tuning, record.info, *vehicle.info);
    return FiguresOf(tuning, MeasuredPerformance(tuning));
  }
  return std::nullopt;
}

}  // namespace kl
