#pragma once
// Switches a vehicle's headlight lamps on when the level is driven at night. The level
// is the manager's, known once it has woken, so this looks when it starts; `isNight`
// answers for a level number.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameManager;
class VehicleLights;

class NightLamps : public Component {
 public:
  Ref<GameManager> manager;
  Ref<VehicleLights> lights;
  std::function<bool(int levelNo)> isNight;

  void Start() override;
};

}  // namespace kl
