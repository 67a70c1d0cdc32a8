#pragma once
// The vehicle line-up the program carries: one record per file of content/vehicles/,
// in garage order (see VehicleRecord for what a file holds).
#include <vector>

#include "content/LevelData.h"
#include "game/progress/catalogue/VehicleRecord.h"

namespace kl::content {

// Every embedded record in garage order; a bad file is logged and the line-up stops there.
const std::vector<VehicleRecord>& VehicleRecords();
const std::vector<DataFile>& VehicleFiles();

}  // namespace kl::content
