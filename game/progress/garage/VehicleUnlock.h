#pragma once
// Buying a vehicle through a confirmation panel. Sits on the garage object beside its
// GameEconomy and VehicleSelection, which the confirmation uses.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class VehicleData;

class VehicleUnlock : public Component {
 public:
  // Offers the purchase when the stored cash covers the price, else the refusal panel.
  void UnlockVehicle(VehicleData* vehicleData);
  // Charges the offered vehicle's price and only then unlocks and saves it. The offer
  // is used up either way, so a second confirm does nothing.
  void UnlockVehicleConfirmed();

  Ref<GameObject> InsufficentCashDialogue;
  Ref<GameObject> UnlockVehicleConfirmationDialogue;

  VehicleData* pendingVehicle() const;

 private:
  Ref<VehicleData> vData;
};

}  // namespace kl
