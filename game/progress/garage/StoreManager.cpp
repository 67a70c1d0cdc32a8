#include "game/progress/garage/StoreManager.h"

#include "game/progress/garage/GarageCharge.h"
#include "game/progress/garage/GaragePanels.h"

namespace kl {

void StoreManager::BuyGold(int Cash) {
  GameEconomy* economy = gameEconomy.get();
  if (!economy) return;
  // Gold only for cash really taken: the economy's copy can be behind the store.
  if (economy->Earning < Cash || !ChargeCash(*economy, Cash)) {
    ShowPanel(InsufficientCashDialogue);
    return;
  }
  economy->AddGold(Cash / kCashPerGold);
}

}  // namespace kl
