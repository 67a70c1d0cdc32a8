/*
 * Sells an upgrade in two steps that share vData. UpgradeVehicle checks the vehicle and the stored
 * gold, then shows a panel and, if the offer stands, remembers the vehicle.
 * UpgradeVehicleConfirmed takes that vehicle back, repeats the checks on its state and leaves the
 * charge to GaragePurchase, whose outcome picks what the player sees.
 */
#include "game/progress/garage/VehicleUpgrade.h"

#include "game/progress/GameEconomy.h"
#include "game/progress/garage/GaragePurchase.h"
#include "game/progress/garage/GaragePanels.h"
#include "game/keys/PrefKeys.h"
#include "game/progress/catalogue/VehicleData.h"
#include "game/progress/garage/VehicleSelection.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

VehicleData* VehicleUpgrade::pendingVehicle() const { return vData.get(); }

void VehicleUpgrade::UpgradeVehicle(VehicleData* vehicleData) {
  const VehicleInfo* info = vehicleData ? vehicleData->info.get() : nullptr;
  // An UpgradeNo of 3 still passes; at 4 the call ends without a panel.
  if (!info || info->UpgradeNo > kLastUpgradeFrom) return;
  // Tested before the price, so a locked vehicle leads to the unlock panel however much gold there
  // is.
  if (info->VehicleLocked) {
    ShowPanel(UnlockVehicleDialogue);
    return;
  }
  // Gold equal to the price is enough.
  if (PlayerPrefs::GetInt(keys::Gold) >= info->UpgradePrice) {
    ShowPanel(UpgradekVehicleConfirmationDialogue);
    vData = vehicleData;
  } else {
    ShowPanel(InsufficentGoldDialogue);
  }
}

void VehicleUpgrade::UpgradeVehicleConfirmed() {
  VehicleData* vehicle = vData.get();
  // Emptied before the checks, so every early return below also uses up the offer.
  vData = nullptr;
  const VehicleInfo* info = vehicle ? vehicle->info.get() : nullptr;
  if (!info || info->VehicleLocked || info->UpgradeNo > kLastUpgradeFrom) return;
  auto* economy = GetComponent<GameEconomy>();
  if (!economy) {
    LogError("VehicleUpgrade needs a GameEconomy on its own object");
    return;
  }
  auto* selection = GetComponent<VehicleSelection>();
  // The balance may have changed since the offer.
  switch (GaragePurchase::Upgrade(*economy, *vehicle)) {
    case GaragePurchase::Outcome::Done:
      // The selection screen is optional: without it the purchase still stands and only the
      // refresh is skipped.
      if (selection) selection->UpdateUI();
      return;
    case GaragePurchase::Outcome::TooLittle:
      ShowPanel(InsufficentGoldDialogue);
      return;
    case GaragePurchase::Outcome::NotSaved:
      if (selection) selection->ShowDataNotSaved();
      return;
  }
}

}  // namespace kl
