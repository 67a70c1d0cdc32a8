/*
 * Writes a garage charge and a note of it in one preferences transaction, then settles the note
 * later. Open takes the amount off the balance and stores the encoded intent under
 * keys::GaragePurchase; Close removes that key and, when the purchase did not take hold, adds the
 * amount back. ResolveOpen brings a note left in the preferences to the same Close, with AppliedIn
 * on the loaded records choosing between keeping and refunding. The steps share no state but the
 * stored preferences, and the one key holds one intent at a time.
 */
#include "game/progress/catalogue/PurchaseIntent.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <sstream>

#include "game/keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {
namespace {

// The whole text must be one number that fits an int: "50x", "+5" and an empty text are all
// refused.
bool ParseInt(std::string_view text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Repeated spaces give no empty words. The views point into the caller's text, so they must not
// outlive it.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// Callers add in 64 bits first, so a refund onto a nearly full balance stops at INT_MAX instead of
// wrapping round.
int Clamped(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, 0, INT_MAX)); }

}  // namespace

std::string PurchaseIntent::Encode() const {
  std::ostringstream text;
  text << (kind == Kind::Unlock ? "Unlock" : "Upgrade") << ' ' << vehicle << ' ' << balance << ' ' << amount << ' '
       << upgradesBefore;
  return text.str();
}

std::optional<PurchaseIntent> PurchaseIntent::Decode(std::string_view text) {
  std::vector<std::string_view> words = Words(text);
  if (words.size() != 5) return std::nullopt;
  PurchaseIntent intent;
  if (words[0] == "Unlock") {
    intent.kind = Kind::Unlock;
  } else if (words[0] == "Upgrade") {
    intent.kind = Kind::Upgrade;
  } else {
    return std::nullopt;
  }
  // The word becomes the preference key that a refund writes to, so nothing but the two balances
  // may pass.
  if (words[2] != keys::Cash && words[2] != keys::Gold) return std::nullopt;
  intent.balance = std::string(words[2]);
  if (!ParseInt(words[1], intent.vehicle) || !ParseInt(words[3], intent.amount) ||
      !ParseInt(words[4], intent.upgradesBefore)) {
    return std::nullopt;
  }
  // A negative amount would turn a refund into a charge, and a negative vehicle would become a
  // huge index in ResolveOpen.
  if (intent.vehicle < 0 || intent.amount < 0) return std::nullopt;
  return intent;
}

bool PurchaseIntent::AppliedIn(const VehicleInfo& record) const {
  // An upgrade bought at UpgradeNo 2 counts as held once the record shows 3; a record still at 2
  // lacks it.
  return kind == Kind::Unlock ? !record.VehicleLocked : record.UpgradeNo > upgradesBefore;
}

bool PurchaseIntent::Open() const {
  int before = PlayerPrefs::GetInt(balance);
  if (amount < 0 || before < amount) return false;
  const PrefsStore::Entry entries[] = {{balance, PrefValue(before - amount)},
                                       {keys::GaragePurchase, PrefValue(Encode())}};
  return PlayerPrefs::Store().SetAtomically(entries);
}

// The charge is already on disk, so a refused close is not undone: it holds for this run
// and is retried (the refund with the intent's removal, in one transaction). Still
// unwritten at exit, it is reported as lost, and the next start settles the intent
// against the save file as after a crash.
bool PurchaseIntent::Close(bool applied) const {
  if (applied) {
    const PrefsStore::Entry entries[] = {{keys::GaragePurchase, std::nullopt}};
    return PlayerPrefs::Store().SetTogether(entries);
  }
  // The balance is read now, not remembered from Open, so money earned in between is kept.
  int refunded = Clamped(std::int64_t{PlayerPrefs::GetInt(balance)} + amount);
  const PrefsStore::Entry entries[] = {{balance, PrefValue(refunded)}, {keys::GaragePurchase, std::nullopt}};
  return PlayerPrefs::Store().SetTogether(entries);
}

std::optional<PurchaseIntent> PurchaseIntent::Current() {
  if (!PlayerPrefs::HasKey(keys::GaragePurchase)) return std::nullopt;
  return Decode(PlayerPrefs::GetString(keys::GaragePurchase));
}

bool PurchaseIntent::ResolveOpen(const std::vector<std::shared_ptr<VehicleInfo>>& records) {
  if (!PlayerPrefs::HasKey(keys::GaragePurchase)) return true;
  std::string text = PlayerPrefs::GetString(keys::GaragePurchase);
  std::optional<PurchaseIntent> intent = Decode(text);
  // Without a readable amount and balance nothing can be refunded, so the key alone goes; left in
  // place, it would turn up again at the next call.
  if (!intent) {
    LogWarning("garage: dropping an unreadable open purchase '" + text + "'");
    const PrefsStore::Entry entries[] = {{keys::GaragePurchase, std::nullopt}};
    return PlayerPrefs::Store().SetAtomically(entries);
  }
  std::size_t index = static_cast<std::size_t>(intent->vehicle);
  // A vehicle beyond the loaded records, or an empty slot, counts as not applied, so its charge is
  // refunded.
  bool applied = index < records.size() && records[index] && intent->AppliedIn(*records[index]);
  const bool written = intent->Close(applied);
  LogWarning(std::string("garage: an unfinished purchase (") + text + ") was " +
             (applied ? "in the save file: kept" : "not in the save file: refunded"));
  return written;
}

}  // namespace kl
