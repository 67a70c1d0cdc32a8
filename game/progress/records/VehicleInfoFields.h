#pragma once
// The save file's member list of a vehicle record: name, type in the stream and where
// the value lives, in declared order (the order the file is written in).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/progress/records/VehicleInfo.h"
#include "platform/nrbf/Types.h"

namespace kl {

struct VehicleInfoField {
  const char* name;
  nrbf::PrimitiveType type;  // None for texts
  std::optional<std::string> VehicleInfo::*text = nullptr;
  float VehicleInfo::*single = nullptr;
  std::int32_t VehicleInfo::*int32 = nullptr;
  bool VehicleInfo::*boolean = nullptr;
};

inline constexpr std::size_t kVehicleInfoFieldCount = 19;

const std::array<VehicleInfoField, kVehicleInfoFieldCount>& VehicleInfoFields();

}  // namespace kl
