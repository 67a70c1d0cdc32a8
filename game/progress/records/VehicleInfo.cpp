/*
 * Defines the record's defaulted constructor and its member-by-member equality.
 */
#include "game/progress/records/VehicleInfo.h"

namespace kl {

VehicleInfo::VehicleInfo() = default;

bool VehicleInfo::operator==(const VehicleInfo& other) const = default;

}  // namespace kl
