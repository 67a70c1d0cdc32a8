#pragma once
// A garage purchase spans two stores: its charge goes to the preferences and the
// vehicle's new state to the save file, and the game may die between the two. So the
// charge is written together with this intent in one preferences transaction, and the
// intent is closed once the save file is known to hold the purchase (done) or not to
// hold it (refunded, in the same transaction that closes it). An intent found open
// when the garage starts is closed against the records just loaded. Either way the
// player ends up with the item and without the money, or with neither.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/records/VehicleInfo.h"

namespace kl {

class PurchaseIntent {
 public:
  enum class Kind { Unlock, Upgrade };

  Kind kind = Kind::Unlock;
  int vehicle = 0;         // position in the catalogue
  std::string balance;     // the key charged: "Cash" or "Gold"
  int amount = 0;          // what was charged
  int upgradesBefore = 0;  // UpgradeNo when the upgrade was bought

  // As stored: "Unlock 1 Cash 5000 0".
  std::string Encode() const;
  static std::optional<PurchaseIntent> Decode(std::string_view text);
  // Whether `record` already holds what was bought.
  bool AppliedIn(const VehicleInfo& record) const;

  // Takes `amount` from the stored balance and records the intent, in one transaction.
  // False, with nothing changed, when the balance is too small or the write is refused.
  bool Open() const;
  // Closes the intent: kept when `applied`, else the amount is given back with it.
  // Settled in memory at once. False when the preferences refused it for now: it is
  // retried, and if it never reaches the file the next start settles the intent again.
  bool Close(bool applied) const;

  // The open intent, if any.
  static std::optional<PurchaseIntent> Current();
  // Closes an open intent against `records` (the catalogue as loaded). True when no
  // intent is left open; an intent that cannot be read is logged and dropped.
  static bool ResolveOpen(const std::vector<std::shared_ptr<VehicleInfo>>& records);
};

}  // namespace kl
