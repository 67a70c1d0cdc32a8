#include "game/progress/catalogue/VehicleData.h"

#include "game/progress/catalogue/SaveLoadVehiclesData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace kl {
namespace {

// A bar rises only when the sum stays within 100; otherwise it keeps its old value.
void Raise(float& bar, float step) {
  if (bar + step <= 100) bar += step;
}

}  // namespace

VehicleData::VehicleData() : info(std::make_shared<VehicleInfo>()) {}

void VehicleData::setVehicleInfo(std::shared_ptr<VehicleInfo> value) {
  if (!value) {
    LogWarning("VehicleData: refused an empty record");
    return;
  }
  info = std::move(value);
}

bool VehicleData::UnlockVehicle() {
  if (!info) return false;
  VehicleInfo before = *info;
  info->VehicleLocked = false;
  return SaveOrRestore(before);
}

bool VehicleData::SetUpgradeValues() {
  if (!info) return false;
  VehicleInfo before = *info;
  info->UpgradeNo += 1;
  Raise(info->SpeedBar, 20);
  Raise(info->HandlingBar, 15);
  Raise(info->AccelerationBar, 10);
  Raise(info->BrakeBar, 20);
  Raise(info->TorqueBar, 15);
  return SaveOrRestore(before);
}

bool VehicleData::SaveOrRestore(const VehicleInfo& before) {
  GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
  auto* saver = parent ? parent->GetComponent<SaveLoadVehiclesData>() : nullptr;
  if (!saver) {
    LogWarning("VehicleData: no SaveLoadVehiclesData on the parent; nothing saved");
  } else if (saver->Save()) {
    return true;
  }
  // The record shows what the file holds, so the garage goes on showing the vehicle
  // as it was.
  *info = before;
  return false;
}

}  // namespace kl
