#pragma once
// Reads the vehicles save file in the forms it is written in — ours and .NET's formatter
// — straight into records, without building the stream's object graph first. It reads
// only those forms: anything else (another record order, forward references, null
// elements, libraries in between, a fault) answers "not this form", and the general
// reader decides. Whatever it accepts, the general reader reads to the same records.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/progress/records/VehicleInfo.h"

namespace kl {

class VehicleInfoStream {
 public:
  static std::optional<std::vector<VehicleInfo>> Read(std::span<const std::uint8_t> bytes);
};

}  // namespace kl
