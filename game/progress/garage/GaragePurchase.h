#pragma once
// The garage's three purchases, each all or nothing across the preferences and the
// save file: buying a vehicle with cash, upgrading one with gold, and buying gold with
// cash. A vehicle purchase is charged together with a PurchaseIntent, applied and
// saved, and then closed as done or refunded by what the save file holds; gold is
// bought in one preferences transaction. The economy shown is reloaded afterwards.
namespace kl {

class GameEconomy;
class VehicleData;

class GaragePurchase {
 public:
  enum class Outcome {
    Done,
    TooLittle,  // the stored balance does not cover the price: nothing changed
    NotSaved,   // a store refused the change: the player keeps the money and the item as it was
  };

  static Outcome Unlock(GameEconomy& economy, VehicleData& vehicle);
  static Outcome Upgrade(GameEconomy& economy, VehicleData& vehicle);
  static Outcome BuyGold(GameEconomy& economy, int cash, int cashPerGold);
};

}  // namespace kl
