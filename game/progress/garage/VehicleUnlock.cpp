/*
 * Unlocks a vehicle in two steps: an offer that checks the price and remembers the vehicle, then a
 * confirmation that buys it through GaragePurchase. The pending vehicle is the only state passed
 * between them.
 */
#include "game/progress/garage/VehicleUnlock.h"

#include "game/progress/GameEconomy.h"
#include "game/progress/garage/GaragePurchase.h"
#include "game/progress/garage/GaragePanels.h"
#include "game/keys/PrefKeys.h"
#include "game/progress/catalogue/VehicleData.h"
#include "game/progress/garage/VehicleSelection.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

VehicleData* VehicleUnlock::pendingVehicle() const { return vData.get(); }

void VehicleUnlock::UnlockVehicle(VehicleData* vehicleData) {
  const VehicleInfo* info = vehicleData ? vehicleData->info.get() : nullptr;
  if (!info || !info->VehicleLocked) return;
  // Reads the stored cash, not an economy's copy; a balance equal to the price is enough.
  if (PlayerPrefs::GetInt(keys::Cash) < info->Price) {
    ShowPanel(InsufficentCashDialogue);
    return;
  }
  ShowPanel(UnlockVehicleConfirmationDialogue);
  vData = vehicleData;
}

void VehicleUnlock::UnlockVehicleConfirmed() {
  VehicleData* vehicle = vData.get();
  // Cleared before any early return, so a repeated confirmation finds no vehicle and cannot charge
  // twice.
  vData = nullptr;
  const VehicleInfo* info = vehicle ? vehicle->info.get() : nullptr;
  // Bought meanwhile through the buy button: nothing left to pay for.
  if (!info || !info->VehicleLocked) return;
  auto* economy = GetComponent<GameEconomy>();
  if (!economy) {
    LogError("VehicleUnlock needs a GameEconomy on its own object");
    return;
  }
  // May be null: the purchase still goes through, only the garage's refresh or refusal panel is
  // skipped.
  auto* selection = GetComponent<VehicleSelection>();
  // The balance may have changed since the offer.
  switch (GaragePurchase::Unlock(*economy, *vehicle)) {
    case GaragePurchase::Outcome::Done:
      if (selection) selection->UpdateUI();
      return;
    case GaragePurchase::Outcome::TooLittle:
      ShowPanel(InsufficentCashDialogue);
      return;
    case GaragePurchase::Outcome::NotSaved:
      if (selection) selection->ShowDataNotSaved();
      return;
  }
}

}  // namespace kl
