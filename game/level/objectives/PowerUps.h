#pragma once
// A pickup collected by objects of one tag: a coin adds a point to the level's coins;
// every kind disappears when collected.
#include <string>

#include "game/progress/GameEconomy.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

enum class PowerUp { coin = 0, fuel = 1, boost = 2, repair = 3 };

class PowerUps : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

  PowerUp bonus = PowerUp::coin;
  Ref<GameEconomy> gameEconomy;
  std::string tagName;
  // Only the coin's sound is ever played. Keep them off the pickup's own object:
  // hiding the pickup would cut its sound short.
  Ref<SoundSource> CoinSound, FuelSound, BoostSound, RepairSound;
};

}  // namespace kl
