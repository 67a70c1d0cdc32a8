#pragma once
// The designer's records of the garage's vehicles (content/vehicles.json, carried in
// the program), in the order of the gameplay scene's vehicles.
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelData.h"
#include "game/progress/records/VehicleInfo.h"

namespace kl::content {

struct GarageVehicle {
  std::string detailImage;  // sprite of the detail panel
  VehicleInfo info;
};

struct GarageVehiclesParse {
  std::vector<GarageVehicle> vehicles;
  std::string error;  // "file: vehicle N: field 'X': why", empty when it parsed
};

// Every record field is required, under its record name; texts may be null.
GarageVehiclesParse ParseGarageVehicles(std::string_view json, std::string_view fileName);
// The embedded records; a parse error is logged and gives an empty garage.
std::vector<GarageVehicle> GarageVehicles();

const std::vector<DataFile>& VehicleFiles();

}  // namespace kl::content
