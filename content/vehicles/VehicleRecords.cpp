#include "content/vehicles/VehicleRecords.h"

#include "platform/engine/Log.h"

namespace kl::content {

const std::vector<VehicleRecord>& VehicleRecords() {
  static const std::vector<VehicleRecord> records = [] {
    VehicleRecordParse parse;
    for (const DataFile& file : VehicleFiles()) {
      if (!ParseVehicleRecord(file.text, file.name, parse)) {
        LogError(parse.error);
        break;  // the garage and the levels count vehicles by position: stop, don't skip
      }
    }
    return parse.vehicles;
  }();
  return records;
}

}  // namespace kl::content
