#pragma once
// A vehicle of the line-up as its designer writes it: one data file per vehicle (the
// program carries them, in garage order) holding all of it:
//   "garage"   the catalogue record's designer fields (name, texts, bars, prices, lock);
//   "tuning"   any VehicleTuning field that differs from the defaults;
//   "looks"    the model kind and its colours;
//   "specials" the siren, the bus's camera views, the fork.
// The catalogue's figures (drive, power, torque, weight) are worked out from the tuning,
// never typed, so the garage always tells the truth about the car; what it does on the
// road (top speed, acceleration, braking) the garage measures (see VehicleFigures). Both the
// garage and "Game Play" build their vehicles from these records.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/records/VehicleInfo.h"
#include "platform/ui/Color.h"
#include "platform/vehicle/VehicleTuning.h"

namespace kl {

// The look of a vehicle: which generated model, in which colours.
enum class ModelKind { Hatchback, Pickup, Coupe, Police, FireEngine, Bus, ForkLift, Sedan, Van, Truck };

struct VehicleLooks {
  ModelKind model = ModelKind::Hatchback;
  Color body{0.8f, 0.8f, 0.8f, 1};
  Color trim{0.15f, 0.15f, 0.16f, 1};
};

struct VehicleSpecials {
  bool siren = false;    // police lights and siren, with their buttons
  bool cameras = false;  // the bus's camera views and their button
  bool fork = false;     // a forklift's fork and its lift buttons
  float forkSpeed = 0.8f;  // metres a second
  float forkMin = 0.05f;   // travel of the fork's underside above the ground, metres
  float forkMax = 2.2f;
};

struct VehicleRecord {
  std::string detailImage;  // sprite of the detail panel
  VehicleInfo info;         // as the designer fills it, figures included
  VehicleTuning tuning;
  VehicleLooks looks;
  VehicleSpecials specials;
};

struct VehicleRecordParse {
  std::vector<VehicleRecord> vehicles;
  std::string error;  // "file: section: field 'X': why", empty when it parsed
};

// One file's record appended to `out`; false (with out.error set) when it is malformed.
bool ParseVehicleRecord(std::string_view json, std::string_view fileName, VehicleRecordParse& out);
// The catalogue's figures from the tuning: "FWD", "101 hp", "140 Nm", "1000 kg". Speed is
// left empty: a top speed is measured, not worked out, and only when the garage shows it.
void FillFigures(VehicleInfo& info, const VehicleTuning& tuning);

// How the garage's upgrades change the car: each bar the player raised above the
// record's own value gives its share (speed: top speed; acceleration and torque: the
// engine; handling: grip and steering; brake: the brakes), and every upgrade bought
// tunes the engine a little more, even once the bars are full.
VehicleTuning UpgradedTuning(const VehicleTuning& base, const VehicleInfo& designed, const VehicleInfo& owned);

}  // namespace kl
