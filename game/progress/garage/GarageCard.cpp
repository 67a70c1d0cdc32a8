/*
 * Rereads the selected vehicle's record on each LateUpdate and rewrites the card from it, so a
 * purchase or a change of vehicle needs no call to the card.
 */
#include "game/progress/garage/GarageCard.h"

#include <memory>
#include <string>

#include "game/progress/catalogue/VehicleData.h"
#include "game/progress/garage/VehicleSelection.h"
#include "platform/ui/Style.h"

namespace kl {

void GarageCard::LateUpdate() {
  VehicleData* vehicle = selection ? selection->Vehicle.get() : nullptr;
  const std::shared_ptr<VehicleInfo> info = vehicle ? vehicle->getVehicleInfo() : nullptr;
  // Without a record the card keeps what it last showed.
  if (!info) return;
  const bool isOwned = !info->VehicleLocked;
  if (GameObject* o = owned.get(); o && o->activeSelf() != isOwned) o->SetActive(isOwned);
  // Price shows exactly when owned does not, so equal states mean it must be switched.
  if (GameObject* p = price.get(); p && p->activeSelf() == isOwned) p->SetActive(!isOwned);
  // With UpgradeNo 2, pips 0 and 1 take the primary colour and the rest the surface one.
  for (size_t i = 0; i < pips.size(); ++i)
    if (Image* pip = pips[i].get())
      pip->setColor(static_cast<int>(i) < info->UpgradeNo ? ui::style::kPrimary : ui::style::kSurfaceHigh);
  if (Text* t = unlockMessage.get()) t->setText("Buy this vehicle for " + std::to_string(info->Price) + " cash?");
  if (Text* t = upgradeMessage.get()) t->setText("Upgrade this vehicle for " + std::to_string(info->UpgradePrice) + " gold?");
}

}  // namespace kl
