#pragma once
// Charging a garage purchase. The economy's subtractions refuse silently when the
// stored balance is too small, so a purchase asks here first and applies itself only
// when the charge really went through.
namespace kl {

class Component;
class GameEconomy;

// True when `amount` was taken from the stored "Cash" (or "Gold") through `economy`;
// false, with nothing changed, when the stored balance is below it.
bool ChargeCash(GameEconomy& economy, int amount);
bool ChargeGold(GameEconomy& economy, int amount);

// The same through the GameEconomy on the buyer's own object (the garage's confirmation
// panels sit beside it); false, and logged, when there is none.
bool ChargeOwnEconomy(const Component& buyer, bool (*charge)(GameEconomy&, int), int amount);

}  // namespace kl
