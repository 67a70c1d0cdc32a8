#pragma once
// One vehicle of the garage catalogue, as the designer fills it and the vehicles
// save file stores it. Field names, order and types match the save file's member
// list; texts may be null (no text), which the file keeps apart from "".
#include <cstdint>
#include <optional>
#include <string>

namespace kl {

struct VehicleInfo {
  // Declared here and defaulted in the source, so that a value-initialised record runs
  // the member initialisers only instead of first zeroing all of its 400-odd bytes.
  VehicleInfo();

  std::optional<std::string> VehicleName;
  std::optional<std::string> Layout;
  std::optional<std::string> Drive;
  std::optional<std::string> Engine;
  std::optional<std::string> Power;
  std::optional<std::string> Torque;
  std::optional<std::string> Gear;
  std::optional<std::string> Weight;
  std::optional<std::string> Turbo;
  std::optional<std::string> Speed;
  float SpeedBar = 0;
  float HandlingBar = 0;
  float AccelerationBar = 0;
  float BrakeBar = 0;
  float TorqueBar = 0;
  std::int32_t Price = 0;
  bool VehicleLocked = false;
  std::int32_t UpgradeNo = 0;
  std::int32_t UpgradePrice = 0;

  bool operator==(const VehicleInfo& other) const;
};

}  // namespace kl
