#pragma once
// Upgrading a bought vehicle with gold through a confirmation panel, at most four
// times. Sits on the garage object beside its GameEconomy and VehicleSelection.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class VehicleData;

class VehicleUpgrade : public Component {
 public:
  static constexpr int kLastUpgradeFrom = 3;  // counts 0..3 may take one more

  void UpgradeVehicle(VehicleData* vehicleData);
  // Charges the upgrade price and only then applies and saves the upgrade. The offer
  // is used up either way, so a second confirm does nothing.
  void UpgradeVehicleConfirmed();

  Ref<GameObject> InsufficentGoldDialogue;
  Ref<GameObject> UpgradekVehicleConfirmationDialogue;
  Ref<GameObject> UnlockVehicleDialogue;

  VehicleData* pendingVehicle() const;

 private:
  Ref<VehicleData> vData;
};

}  // namespace kl
