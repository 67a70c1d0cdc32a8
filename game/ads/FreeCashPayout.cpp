#include "game/ads/FreeCashPayout.h"

#include "game/keys/PrefKeys.h"
#include "game/progress/EconomyManager.h"
#include "game/progress/GameEconomy.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void FreeCashPayout::Pay(int cash) {
  EconomyManager* manager = EconomyManager::Instance();
  manager->AddEarning(cash);
  const int stored = PlayerPrefs::GetInt(keys::Cash);
  // A screen's own economy keeps a copy of the balance; hidden panels' ones too.
  for (GameEconomy* economy : Engine::Current().FindObjectsOfType<GameEconomy>(/*includeInactive=*/true)) {
    if (economy == manager || economy->Earning == stored) continue;
    economy->Earning = stored;
    economy->UpdateUI();
  }
}

}  // namespace kl
