#include "game/progress/garage/VehicleUnlock.h"

#include "game/progress/garage/GarageCharge.h"
#include "game/progress/garage/GaragePanels.h"
#include "game/keys/PrefKeys.h"
#include "game/progress/catalogue/VehicleData.h"
#include "game/progress/garage/VehicleSelection.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void VehicleUnlock::UnlockVehicle(VehicleData* vehicleData) {
  const VehicleInfo* info = vehicleData ? vehicleData->info.get() : nullptr;
  if (!info || !info->VehicleLocked) return;
  if (PlayerPrefs::GetInt(keys::Cash) < info->Price) {
    ShowPanel(InsufficentCashDialogue);
    return;
  }
  ShowPanel(UnlockVehicleConfirmationDialogue);
  vData = vehicleData;
}

void VehicleUnlock::UnlockVehicleConfirmed() {
  VehicleData* vehicle = vData.get();
  vData = nullptr;
  const VehicleInfo* info = vehicle ? vehicle->info.get() : nullptr;
  // Bought meanwhile through the buy button: nothing left to pay for.
  if (!info || !info->VehicleLocked) return;
  // The balance may have changed since the offer.
  if (!ChargeOwnEconomy(*this, ChargeCash, info->Price)) {
    ShowPanel(InsufficentCashDialogue);
    return;
  }
  vehicle->UnlockVehicle();
  if (auto* selection = GetComponent<VehicleSelection>()) selection->UpdateUI();
}

}  // namespace kl
