#pragma once
#include "platform/engine/GameObject.h"

namespace kl {
class GameManager;
}

namespace kl::content {

inline constexpr int kPoliceVehicle = 4;

// Vehicle number n (1-based) of the garage and the level, built inactive under parent.
GameObject* BuildVehicle(GameObject* parent, int number, GameManager* manager);

}  // namespace kl::content
