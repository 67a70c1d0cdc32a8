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

void VehicleData::UnlockVehicle() {
  if (!info) return;
  info->VehicleLocked = false;
  SaveCatalogue();
}

void VehicleData::SetUpgradeValues() {
  if (!info) return;
  info->UpgradeNo += 1;
  Raise(info->SpeedBar, 20);
  Raise(info->HandlingBar, 15);
  Raise(info->AccelerationBar, 10);
  Raise(info->BrakeBar, 20);
  Raise(info->TorqueBar, 15);
  SaveCatalogue();
}

void VehicleData::SaveCatalogue() {
  GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
  auto* saver = parent ? parent->GetComponent<SaveLoadVehiclesData>() : nullptr;
  if (!saver) {
    LogWarning("VehicleData: no SaveLoadVehiclesData on the parent; nothing saved");
    return;
  }
  saver->Save();
}

}  // namespace kl
