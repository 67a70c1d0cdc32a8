/*
 * Checks the numeric fields of a loaded record one at a time, so one bad value costs only that
 * field and the rest of the player's progress stays. Repair works out whether each field is usable
 * and passes the answer to Fix, which logs and replaces it if not.
 */
#include "game/progress/catalogue/RecordCheck.h"

#include <cmath>
#include <sstream>
#include <string>

#include "platform/engine/Log.h"

namespace kl {
namespace {

template <typename T>
bool Fix(T& field, const T& designer, bool usable, const char* name, std::size_t index) {
  // Returns whether the field was replaced; Repair adds these up as 0 or 1.
  if (usable) return false;
  std::ostringstream text;
  text << "save file record " << index << ": " << name << " " << field
       << " is out of range; using the designer's " << designer;
  LogWarning(text.str());
  field = designer;
  return true;
}

// Both ends are allowed: 0 and 100 pass, while 100.5, -1, NaN and infinity do not.
bool IsBar(float value) { return std::isfinite(value) && value >= 0 && value <= RecordCheck::kBarMax; }

}  // namespace

int RecordCheck::Repair(VehicleInfo& loaded, const VehicleInfo& designer, std::size_t index) {
  int fixed = 0;
  fixed += Fix(loaded.SpeedBar, designer.SpeedBar, IsBar(loaded.SpeedBar), "SpeedBar", index);
  fixed += Fix(loaded.HandlingBar, designer.HandlingBar, IsBar(loaded.HandlingBar), "HandlingBar", index);
  fixed += Fix(loaded.AccelerationBar, designer.AccelerationBar, IsBar(loaded.AccelerationBar),
               "AccelerationBar", index);
  fixed += Fix(loaded.BrakeBar, designer.BrakeBar, IsBar(loaded.BrakeBar), "BrakeBar", index);
  fixed += Fix(loaded.TorqueBar, designer.TorqueBar, IsBar(loaded.TorqueBar), "TorqueBar", index);
  fixed += Fix(loaded.Price, designer.Price, loaded.Price >= 0, "Price", index);
  // Zero to four upgrades are valid, so a stored 5 falls back to the designer's count.
  fixed += Fix(loaded.UpgradeNo, designer.UpgradeNo, loaded.UpgradeNo >= 0 && loaded.UpgradeNo <= kMaxUpgrades,
               "UpgradeNo", index);
  fixed += Fix(loaded.UpgradePrice, designer.UpgradePrice, loaded.UpgradePrice >= 0, "UpgradePrice", index);
  return fixed;
}

}  // namespace kl
