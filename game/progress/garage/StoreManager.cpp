#include "game/progress/garage/StoreManager.h"

#include "game/progress/garage/GaragePurchase.h"
#include "game/progress/garage/GaragePanels.h"

namespace kl {

void StoreManager::BuyGold(int Cash) {
  GameEconomy* economy = gameEconomy.get();
  if (!economy) return;
  if (economy->Earning < Cash) {
    ShowPanel(InsufficientCashDialogue);
    return;
  }
  // Cash and gold change in one transaction; the stored cash decides, since the
  // economy's copy can be behind the store.
  switch (GaragePurchase::BuyGold(*economy, Cash, kCashPerGold)) {
    case GaragePurchase::Outcome::Done:
      return;
    case GaragePurchase::Outcome::TooLittle:
      ShowPanel(InsufficientCashDialogue);
      return;
    case GaragePurchase::Outcome::NotSaved:
      ShowPanel(DataNotSavedDialogue);
      return;
  }
}

}  // namespace kl
