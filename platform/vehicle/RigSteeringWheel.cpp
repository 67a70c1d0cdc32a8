/*
 * Clamps the turn as it is written: 1.4 is stored as 1.
 */
#include "platform/vehicle/RigSteeringWheel.h"

#include <algorithm>

namespace kl {

void RigSteeringWheel::setValue(float value) { value_ = std::clamp(value, -1.0f, 1.0f); }

}  // namespace kl
