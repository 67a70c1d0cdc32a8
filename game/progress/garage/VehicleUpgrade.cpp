#include "game/progress/garage/VehicleUpgrade.h"

#include "game/progress/garage/GarageCharge.h"
#include "game/progress/garage/GaragePanels.h"
#include "game/keys/PrefKeys.h"
#include "game/progress/catalogue/VehicleData.h"
#include "game/progress/garage/VehicleSelection.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void VehicleUpgrade::UpgradeVehicle(VehicleData* vehicleData) {
  const VehicleInfo* info = vehicleData ? vehicleData->info.get() : nullptr;
  if (!info || info->UpgradeNo > kLastUpgradeFrom) return;
  if (info->VehicleLocked) {
    ShowPanel(UnlockVehicleDialogue);
    return;
  }
  if (PlayerPrefs::GetInt(keys::Gold) >= info->UpgradePrice) {
    ShowPanel(UpgradekVehicleConfirmationDialogue);
    vData = vehicleData;
  } else {
    ShowPanel(InsufficentGoldDialogue);
  }
}

void VehicleUpgrade::UpgradeVehicleConfirmed() {
  VehicleData* vehicle = vData.get();
  vData = nullptr;
  const VehicleInfo* info = vehicle ? vehicle->info.get() : nullptr;
  if (!info || info->VehicleLocked || info->UpgradeNo > kLastUpgradeFrom) return;
  // The balance may have changed since the offer.
  if (!ChargeOwnEconomy(*this, ChargeGold, info->UpgradePrice)) {
    ShowPanel(InsufficentGoldDialogue);
    return;
  }
  vehicle->SetUpgradeValues();
  if (auto* selection = GetComponent<VehicleSelection>()) selection->UpdateUI();
}

}  // namespace kl
