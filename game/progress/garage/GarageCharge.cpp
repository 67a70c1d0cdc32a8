#include "game/progress/garage/GarageCharge.h"

#include <string_view>

#include "game/progress/GameEconomy.h"
#include "game/keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {
namespace {
// The stored value, not the economy's copy: another economy component may have
// written the key since this one loaded it.
bool Charge(GameEconomy& economy, std::string_view key, void (GameEconomy::*subtract)(int), int amount) {
  int before = PlayerPrefs::GetInt(key);
  if (before < amount) return false;
  (economy.*subtract)(amount);
  return PlayerPrefs::GetInt(key) == before - amount;
}
}  // namespace

bool ChargeCash(GameEconomy& economy, int amount) {
  return Charge(economy, keys::Cash, &GameEconomy::SubtractEarning, amount);
}

bool ChargeGold(GameEconomy& economy, int amount) {
  return Charge(economy, keys::Gold, &GameEconomy::SubtractGold, amount);
}

bool ChargeOwnEconomy(const Component& buyer, bool (*charge)(GameEconomy&, int), int amount) {
  auto* economy = buyer.GetComponent<GameEconomy>();
  if (!economy) {
    LogError(buyer.TypeName() + " needs a GameEconomy on its own object");
    return false;
  }
  return charge(*economy, amount);
}

}  // namespace kl
