#pragma once
#include "platform/engine/GameObject.h"

namespace kl::content {

// Vehicle number n (1-based) of the garage and the level, built inactive under parent.
GameObject* BuildVehicle(GameObject* parent, int number);

}  // namespace kl::content
