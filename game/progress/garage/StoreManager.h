#pragma once
// The gold store: 100 cash buy 1 gold; the whole amount is charged.
#include "game/progress/GameEconomy.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class StoreManager : public Component {
 public:
  static constexpr int kCashPerGold = 100;

  void BuyGold(int Cash);

  Ref<GameEconomy> gameEconomy;
  Ref<GameObject> InsufficientCashDialogue;
  Ref<GameObject> DataNotSavedDialogue;  // may be unset: the exchange was refused by the store
};

}  // namespace kl
