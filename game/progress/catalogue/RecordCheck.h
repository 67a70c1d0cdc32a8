#pragma once
// A record read from the save file is checked field by field before the garage uses
// it: the file may be damaged or edited, and a negative price would pay the player for
// buying. A field out of its range is logged and takes the designer's value.
#include <cstddef>

#include "game/progress/records/VehicleInfo.h"

namespace kl {

class RecordCheck {
 public:
  static constexpr float kBarMax = 100;
  static constexpr int kMaxUpgrades = 4;

  // Repairs `loaded` (record `index` of the file) from `designer`; the number of
  // fields repaired.
  static int Repair(VehicleInfo& loaded, const VehicleInfo& designer, std::size_t index);
};

}  // namespace kl
