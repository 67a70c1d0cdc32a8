#pragma once
// How a free-cash reward is paid: into the stored cash through the economy manager,
// and then into every currency component of the loaded scenes, so the balances on
// screen and the garage's purchase checks see the new figure at once rather than at
// the next scene load.
namespace kl {

class FreeCashPayout {
 public:
  static void Pay(int cash);
};

}  // namespace kl
