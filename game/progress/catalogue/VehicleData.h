#pragma once
// One vehicle of the garage: its picture for the detail panel and its record. The
// record is shared with SaveLoadVehiclesData::vehiclesInfo, not copied, so a change
// made here is what the next save writes.
#include <memory>
#include <string>

#include "game/progress/records/VehicleInfo.h"
#include "platform/engine/Component.h"

namespace kl {

class VehicleData : public Component {
 public:
  VehicleData();

  // Marks the vehicle bought and saves the catalogue, even when it already was bought.
  // False when the save failed: the record is then as it was before the call.
  bool UnlockVehicle();
  // Counts one upgrade, raises each bar by its step where that stays within 100, and
  // saves. How many upgrades are allowed is the garage's business. False, with the
  // record as it was, when the save failed.
  bool SetUpgradeValues();

  void setVehicleInfo(std::shared_ptr<VehicleInfo> value);
  std::shared_ptr<VehicleInfo> getVehicleInfo() const { return info; }

  std::string VehicleDetailImage;  // sprite name; not saved
  std::shared_ptr<VehicleInfo> info;

 private:
  // Saves through the saver on the vehicle's direct parent; puts `before` back when
  // that fails.
  bool SaveOrRestore(const VehicleInfo& before);
};

}  // namespace kl
