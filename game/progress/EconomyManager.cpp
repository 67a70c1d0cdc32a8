/*
 * Gives the inherited economy a static access point and, in test mode only, overwrites three
 * stored balances on creation, before Start loads the counters from the same keys.
 */
#include "game/progress/EconomyManager.h"

#include "platform/engine/FindOrCreate.h"
#include "game/ads/ids/GlobalIds.h"
#include "game/keys/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

Ref<EconomyManager> EconomyManager::instance;

EconomyManager* EconomyManager::Instance() { return FindOrCreate(instance, kObjectName); }

void EconomyManager::Awake() {
  if (!GlobalIds::testMode) return;
  // "Star" keeps its stored value.
  PlayerPrefs::SetInt(keys::Cash, 30500);
  PlayerPrefs::SetInt(keys::Gold, 35600);
  PlayerPrefs::SetInt(keys::Points, 54700);
}

}  // namespace kl
