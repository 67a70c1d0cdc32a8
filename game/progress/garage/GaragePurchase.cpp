#include "game/progress/garage/GaragePurchase.h"

#include <memory>
#include <optional>
#include <vector>

#include "game/keys/PrefKeys.h"
#include "game/progress/GameEconomy.h"
#include "game/progress/catalogue/PurchaseIntent.h"
#include "game/progress/catalogue/SaveLoadVehiclesData.h"
#include "game/progress/catalogue/VehicleData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {
namespace {

// The vehicle's position among the saver's children: its index in the save file.
std::optional<int> CatalogueIndex(const VehicleData& vehicle) {
  GameObject* own = vehicle.gameObject();
  GameObject* parent = own ? own->parent() : nullptr;
  if (!parent) return std::nullopt;
  for (std::size_t i = 0; i < parent->childCount(); ++i) {
    if (parent->GetChild(i) == own) return static_cast<int>(i);
  }
  return std::nullopt;
}

// An intent left open earlier in this run (its close was refused) is settled against
// the file before anything else is bought.
bool NoIntentOpen() {
  if (!PlayerPrefs::HasKey(keys::GaragePurchase)) return true;
  std::vector<std::shared_ptr<VehicleInfo>> onDisk;
  if (auto records = SaveLoadVehiclesData::ReadSavedFile()) {
    for (VehicleInfo& record : *records) onDisk.push_back(std::make_shared<VehicleInfo>(std::move(record)));
  }
  return PurchaseIntent::ResolveOpen(onDisk);
}

GaragePurchase::Outcome Buy(GameEconomy& economy, VehicleData& vehicle, PurchaseIntent intent,
                            bool (VehicleData::*apply)()) {
  std::optional<int> index = CatalogueIndex(vehicle);
  if (!index || !vehicle.info) {
    LogError("garage: the vehicle is not in the catalogue; nothing bought");
    return GaragePurchase::Outcome::NotSaved;
  }
  intent.vehicle = *index;
  if (!NoIntentOpen()) return GaragePurchase::Outcome::NotSaved;
  if (PlayerPrefs::GetInt(intent.balance) < intent.amount) return GaragePurchase::Outcome::TooLittle;
  if (!intent.Open()) {
    economy.Reload();
    return GaragePurchase::Outcome::NotSaved;
  }
  economy.Reload();

  bool inFile = (vehicle.*apply)();
  if (!inFile) {
    // A save can fail after the new file is already in place (its folder would not
    // sync): the file decides, and the garage shows what it holds.
    std::optional<std::vector<VehicleInfo>> onDisk = SaveLoadVehiclesData::ReadSavedFile();
    std::size_t at = static_cast<std::size_t>(*index);
    if (onDisk && at < onDisk->size() && intent.AppliedIn((*onDisk)[at])) {
      *vehicle.info = (*onDisk)[at];
      inFile = true;
    }
  }
  // Refused, the intent stays open and is settled at the next purchase or start.
  intent.Close(inFile);
  economy.Reload();
  return inFile ? GaragePurchase::Outcome::Done : GaragePurchase::Outcome::NotSaved;
}

}  // namespace

GaragePurchase::Outcome GaragePurchase::Unlock(GameEconomy& economy, VehicleData& vehicle) {
  PurchaseIntent intent;
  intent.kind = PurchaseIntent::Kind::Unlock;
  intent.balance = std::string(keys::Cash);
  intent.amount = vehicle.info ? vehicle.info->Price : 0;
  intent.upgradesBefore = vehicle.info ? vehicle.info->UpgradeNo : 0;
  return Buy(economy, vehicle, intent, &VehicleData::UnlockVehicle);
}

GaragePurchase::Outcome GaragePurchase::Upgrade(GameEconomy& economy, VehicleData& vehicle) {
  PurchaseIntent intent;
  intent.kind = PurchaseIntent::Kind::Upgrade;
  intent.balance = std::string(keys::Gold);
  intent.amount = vehicle.info ? vehicle.info->UpgradePrice : 0;
  intent.upgradesBefore = vehicle.info ? vehicle.info->UpgradeNo : 0;
  return Buy(economy, vehicle, intent, &VehicleData::SetUpgradeValues);
}

GaragePurchase::Outcome GaragePurchase::BuyGold(GameEconomy& economy, int cash, int cashPerGold) {
  int stored = PlayerPrefs::GetInt(keys::Cash);
  if (cash < 0 || stored < cash) return Outcome::TooLittle;
  int gold = GameEconomy::Added(PlayerPrefs::GetInt(keys::Gold), cash / cashPerGold);
  const PrefsStore::Entry exchange[] = {{keys::Cash, PrefValue(stored - cash)}, {keys::Gold, PrefValue(gold)}};
  bool written = PlayerPrefs::Store().SetAtomically(exchange);
  economy.Reload();
  return written ? Outcome::Done : Outcome::NotSaved;
}

}  // namespace kl
