/*
 * Compares two records field by field through the compiler's defaulted equality.
 */
#include "game/progress/VehicleInfo.h"

namespace kl {

bool VehicleInfo::operator==(const VehicleInfo& other) const = default;

}  // namespace kl
